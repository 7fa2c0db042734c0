#include "platform/browser_document.h"

#include <gtest/gtest.h>

#include "platform/gbk.h"
#include "support/fake_window_tree.h"

namespace qz::test {
namespace {

constexpr const char* kServer = "Internet Explorer_Server";

// The browser control as the system builds it: the control's own window,
// two levels of hosting windows, then the window that renders the page.
struct BrowserWindows {
  FakeWindowTree tree;
  WindowHandle control = tree.Add(0, "Shell Embedding");
  WindowHandle view = tree.Add(control, "Shell DocObject View");
  WindowHandle server = tree.Add(view, kServer, FakePage("page A", "<html><body>A</body></html>"));
};

TEST(BrowserDocument, FindsTheFirstServerWindowDepthFirstInPreOrder) {
  FakeWindowTree tree;
  const WindowHandle top = tree.Add(0, "Top");
  const WindowHandle first = tree.Add(top, "Panel");
  const WindowHandle second = tree.Add(top, kServer);  // a sibling after the first subtree
  const WindowHandle inner = tree.Add(first, "Panel");
  const WindowHandle deep = tree.Add(inner, kServer);  // deep inside the first child
  BrowserDocument doc(&tree);
  EXPECT_EQ(doc.FindServerWindow(top), deep);  // the whole first subtree comes before the next sibling
  EXPECT_EQ(doc.FindServerWindow(inner), deep);
  EXPECT_EQ(doc.FindServerWindow(deep), 0u);  // the window itself is not below itself

  tree.Destroy(deep);
  EXPECT_EQ(doc.FindServerWindow(top), second);  // then the next sibling

  // A child is tested before its own descendants.
  FakeWindowTree nested;
  const WindowHandle root = nested.Add(0, "Top");
  const WindowHandle parentServer = nested.Add(root, kServer);
  nested.Add(parentServer, kServer);
  EXPECT_EQ(BrowserDocument(&nested).FindServerWindow(root), parentServer);
}

TEST(BrowserDocument, ClassNamesCompareExactly) {
  FakeWindowTree tree;
  const WindowHandle top = tree.Add(0, "Top");
  tree.Add(top, "internet explorer_server");
  tree.Add(top, "Internet Explorer_Server ");
  tree.Add(top, "Internet Explorer_Server2");
  EXPECT_EQ(BrowserDocument(&tree).FindServerWindow(top), 0u);
  // A name longer than the 255-character buffer is cut before comparing.
  FakeWindowTree longNames;
  const WindowHandle t = longNames.Add(0, "Top");
  longNames.Add(t, std::string(254, 'x') + "Internet Explorer_Server");
  EXPECT_EQ(BrowserDocument(&longNames).FindServerWindow(t), 0u);
}

TEST(BrowserDocument, AttachByWindowReadsTheRootElementForTextAndMarkup) {
  BrowserWindows w;
  BrowserDocument doc(&w.tree);
  EXPECT_EQ(doc.ReadProperty("innerText"), "");  // nothing attached yet
  EXPECT_TRUE(doc.Attach(nullptr, w.control));
  EXPECT_EQ(w.tree.asked, std::vector<WindowHandle>{w.server});
  EXPECT_EQ(w.tree.lastTimeoutMs, 1000);
  EXPECT_EQ(w.tree.lastFlags, kSendAbortIfHung);
  EXPECT_EQ(doc.ReadProperty("innerText"), "page A");
  EXPECT_EQ(doc.ReadProperty("outerHTML"), "<html><body>A</body></html>");
  // Any other name, one differing only in case included, is the document's own.
  EXPECT_EQ(doc.ReadProperty("title"), "title of page A");
  EXPECT_EQ(doc.ReadProperty("innertext"), "");
  EXPECT_EQ(doc.ReadProperty("OuterHTML"), "");
  EXPECT_EQ(doc.ReadProperty("documentElement"), "");  // an object is no text
}

TEST(BrowserDocument, AServerWindowIsUsedDirectlyWithoutASearch) {
  BrowserWindows w;
  BrowserDocument doc(&w.tree);
  EXPECT_TRUE(doc.Attach(nullptr, w.server));
  EXPECT_EQ(w.tree.childLookups, 0);
  EXPECT_EQ(doc.ReadProperty("innerText"), "page A");
}

TEST(BrowserDocument, FailedAttachKeepsThePreviousDocument) {
  BrowserWindows w;
  BrowserDocument doc(&w.tree);
  ASSERT_TRUE(doc.Attach(nullptr, w.control));

  const WindowHandle empty = w.tree.Add(0, "Panel");  // no browser below it
  const WindowHandle hung = w.tree.Add(w.tree.Add(0, "Shell Embedding"), kServer, FakePage("page B"));
  w.tree.At(hung).hung = true;
  const WindowHandle blank = w.tree.Add(0, kServer);  // answers, but has no document
  for (WindowHandle failing : {empty, hung, blank, WindowHandle{0xDEAD}}) {
    SCOPED_TRACE(failing);
    EXPECT_FALSE(doc.Attach(nullptr, failing));
    EXPECT_EQ(doc.ReadProperty("innerText"), "page A");
  }
  EXPECT_FALSE(doc.Attach(nullptr, 0));  // neither a document nor a window
  EXPECT_EQ(doc.ReadProperty("innerText"), "page A");

  // DocumentFromWindow leaves a target it could not fill unchanged.
  std::shared_ptr<AutomationObject> target = FakePage("kept");
  EXPECT_FALSE(doc.DocumentFromWindow(empty, target));
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(std::get<std::string>(*std::get<std::shared_ptr<AutomationObject>>(*target->GetProperty("documentElement"))
                                       ->GetProperty("innerText")),
            "kept");
}

TEST(BrowserDocument, AGivenDocumentWinsOverAWindow) {
  BrowserWindows w;
  BrowserDocument doc(&w.tree);
  EXPECT_TRUE(doc.Attach(FakePage("given"), w.control));
  EXPECT_TRUE(w.tree.asked.empty());
  EXPECT_EQ(doc.ReadProperty("innerText"), "given");
}

TEST(BrowserDocument, CopiesShareTheDocument) {
  BrowserWindows w;
  auto original = std::make_unique<BrowserDocument>(&w.tree);
  ASSERT_TRUE(original->Attach(nullptr, w.control));
  const BrowserDocument copy = *original;
  EXPECT_EQ(copy.document(), original->document());
  EXPECT_EQ(copy.document().use_count(), 2 + 1);  // two holders and the window's own reference
  original.reset();
  BrowserDocument reader = copy;
  EXPECT_EQ(reader.ReadProperty("innerText"), "page A");
}

// The text read comes back as GBK. A no-break space (a page's &nbsp;) has no
// GBK code: in the text it is the blank it shows as, not a "?".
TEST(BrowserDocument, TextComesBackAsGbk) {
  const struct {
    const char* shown;
    std::string read;
  } cases[] = {
      {"中文 text", G("中文 text")},
      {"\u00a0\u00a0正文\u00a0end", G("  正文 end")},
  };
  for (const auto& c : cases) {
    FakeWindowTree tree;
    const WindowHandle server = tree.Add(0, kServer, FakePage(c.shown));
    BrowserDocument doc(&tree);
    ASSERT_TRUE(doc.Attach(nullptr, server));
    EXPECT_EQ(doc.ReadProperty("innerText"), c.read) << c.shown;
  }
}

TEST(BrowserDocument, WithoutAWindowTreeEveryAttachFails) {
  ASSERT_EQ(SystemWindowTree(), nullptr);
  BrowserDocument doc;
  EXPECT_FALSE(doc.Attach(nullptr, 0x100));
  EXPECT_EQ(doc.FindServerWindow(0x100), 0u);
  EXPECT_EQ(doc.ReadProperty("innerText"), "");

  // The system's tree is looked up at the call, not at construction.
  BrowserWindows w;
  InstallSystemWindowTree(&w.tree);
  EXPECT_TRUE(doc.Attach(nullptr, w.control));
  InstallSystemWindowTree(nullptr);
  EXPECT_EQ(doc.ReadProperty("innerText"), "page A");
}

}  // namespace
}  // namespace qz::test
