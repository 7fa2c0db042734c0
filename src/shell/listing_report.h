#pragma once
// How a listing tells what it could not read. Each page of a title, album or
// photo list is noted as it comes; the listing's closing notice then says how
// many pages brought nothing, and a listing that never reached the service
// says so instead of reporting an empty space.

#include <string>
#include <string_view>

#include "shell/app_context.h"
#include "web/http_client.h"

namespace qz {

// Clears the notes of the listing before (a listing may follow another action
// in the same run of the window).
void BeginListing(AppContext& app);

// Notes one page: `status` is the answer's HTTP status (0 when nothing was
// answered: refused, timed out, reset before the first byte); `read` whether
// a list was read from it.
void NoteListingPage(AppContext& app, long status, bool read);

// Notes one page of a classic (text) listing as it came and gives its text:
// the page's text when it came whole and `isList` takes its body for a list
// of the kind asked for, else nothing. An answer that is no such list (empty,
// random bytes, another page) is as lost as a broken transfer: read as an
// empty list it would pass for a space with nothing in it.
std::string ListingPageText(AppContext& app, const HttpResult& answer, bool (*isList)(std::string_view));

// The shape both classic list answers share: no zero byte, the list's
// opening `open` and, after it, the last `close` of the answer (a record may
// hold a `close` of its own; the list's end comes after every record).
bool EnclosesList(std::string_view answer, std::string_view open, std::string_view close);

// False, after the error notice "无法连接到服务器，<what>没有读到，请检查网络后再试",
// when pages were lost and none was answered at all; the caller then ends
// without its own notice. `gbkWhat` names the listing ("日志列表").
bool ListingReachedService(AppContext& app, const std::string& gbkWhat);

// What the listing's notice ends with: empty when every page was read, else
// "\r\n其中 N 页<what>没有读到".
std::string ListingLossText(const AppContext& app, const std::string& gbkWhat);

}  // namespace qz
