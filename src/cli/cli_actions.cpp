#include "cli/cli_action.h"

#include "platform/gbk.h"

namespace qz::cli {

namespace {

ReportList* ListByName(AppContext& app, const std::string& name) {
  MainLists& l = app.lists;
  if (name == "blog") return &l.blog;
  if (name == "pictures") return &l.pictureQueue;
  if (name == "scan") return &l.scan;
  if (name == "videos") return &l.videos;
  if (name == "albums") return &l.albums;
  if (name == "photos") return &l.photos;
  return nullptr;
}

void PrintList(ActionEnv& env, const std::vector<std::string>& args) {
  const ReportList* list = ListByName(env.app, args[0]);
  for (int r = 0; r < list->RowCount(); ++r) {
    for (int c = 0; c < list->ColumnCount(); ++c) {
      if (c > 0) env.out << '\t';
      env.out << gbk::toUtf8(list->Cell(r, c));
    }
    env.out << '\n';
  }
  env.out.flush();
}

}  // namespace

std::vector<CliAction> ShellActions() {
  return {
      {"print-list", {"NAME"},
       "print a list as tab-separated rows (blog, pictures, scan, videos, albums, photos)",
       [](ActionEnv& env, const std::vector<std::string>& args) { PrintList(env, args); },
       [](const std::vector<std::string>& args) { return IsListName(args[0]); }},
  };
}

std::vector<CliAction> AllActions() {
  std::vector<CliAction> all;
  for (auto part : {BlogActions, AlbumActions, VideoActions, UpdateActions, ShellActions}) {
    auto rows = part();
    all.insert(all.end(), rows.begin(), rows.end());
  }
  return all;
}

bool IsListName(const std::string& name) {
  static const char* names[] = {"blog", "pictures", "scan", "videos", "albums", "photos"};
  for (const char* n : names)
    if (name == n) return true;
  return false;
}

}  // namespace qz::cli
