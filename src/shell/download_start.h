#pragma once
// How the two downloads (blog posts and photos) begin: the same check of the
// typed texts, the same notice, the same download root.

#include <memory>
#include <optional>
#include <string>

#include <vector>

#include "platform/file_system.h"
#include "record/record_book.h"
#include "shell/root_files.h"
#include "shell/app_context.h"

namespace qz {

// Whether 保存位置 and 编辑框1 hold exactly what the user typed; shows an error
// box and returns false when either holds a character that GBK cannot hold:
// an altered text would name another account or another folder.
bool TypedTextsAreExact(AppContext& app);

// Whether 保存位置 and 编辑框1 are exact (TypedTextsAreExact) and both hold text (exact comparison: blanks are
// content); shows "请先输入QQ号码并选择保存位置" when either is empty. Every
// action that works at the download root asks this first.
bool HasQqAndSaveLocation(AppContext& app);

// The download root of a running action, held against other runs with
// every other root the action writes into.
struct HeldRoot {
  std::string path;          // GBK
  std::string saveLocation;  // GBK, as read with the root (BeginDownload only)
  RootLocks locks;
  // The records of the roots (BeginDownload only); closed before the
  // locks are let go.
  RecordBook records;
};

// Clears the action's report and holds the download root for the action
// (see HoldDownloadRoots); nullopt when another run keeps holding it.
std::optional<HeldRoot> HoldRoot(AppContext& app, const std::string& gbkRoot);

// Refuses when 保存位置 or 编辑框1 is empty (exact comparison: blanks are
// content), otherwise announces the download (the notice returns when the
// user closes it), creates the download root with every missing level and
// holds it. Returns the root, or nullopt when refused; a root that cannot be
// made ends the action with the error box of EndOfWritingAction.
// `otherAccounts` are accounts whose files the action also writes, each below
// its own root (save location + number): those roots are made where they can
// be and held with the download root. The record of every root held is
// opened (see BackupRecord).
std::optional<HeldRoot> BeginDownload(AppContext& app, const std::vector<std::string>& otherAccounts = {});

// BeginDownload without its notice: for the downloads that keep no blog
// pages (the short posts, the board), whose users the blog's words would
// mislead.
std::optional<HeldRoot> OpenDownloadRoot(AppContext& app, const std::vector<std::string>& otherAccounts = {});

}  // namespace qz
