#include "qt/browser_page_object.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QPointer>
#include <QTimer>
#include <QVariantMap>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <optional>
#include <string>
#include <vector>

namespace qz::qt {

namespace {

// The scripts run in a world of their own: they see the page's document but
// none of the page's own script variables, and the page cannot see the
// mark below.
constexpr quint32 kScriptWorld = QWebEngineScript::ApplicationWorld;

// Runs `script` in `page` and waits for its value at most `timeoutMs`.
std::optional<QVariant> RunScript(QWebEnginePage* page, const QString& script, int timeoutMs) {
  if (!page) return std::nullopt;
  struct Answer {
    bool arrived = false;
    QVariant value;
    QEventLoop* loop = nullptr;
  };
  // The answer may come after the wait has given up; it then lands here
  // instead of in a finished stack frame.
  auto answer = std::make_shared<Answer>();
  QEventLoop loop;
  answer->loop = &loop;
  page->runJavaScript(script, kScriptWorld, [answer](const QVariant& value) {
    answer->arrived = true;
    answer->value = value;
    if (answer->loop) answer->loop->quit();
  });
  if (!answer->arrived) {
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    QObject::connect(page, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec();
  }
  answer->loop = nullptr;
  if (!answer->arrived) return std::nullopt;
  return answer->value;
}

QString JsString(const std::string& utf8) {
  return QString::fromUtf8(QJsonDocument(QJsonArray{QString::fromUtf8(utf8)}).toJson(QJsonDocument::Compact))
      .mid(1)
      .chopped(1);
}

class PageObject : public AutomationObject {
 public:
  PageObject(QWebEnginePage* page, qint64 mark, std::vector<std::string> path)
      : page_(page), mark_(mark), path_(std::move(path)) {}

  std::optional<AutomationValue> GetProperty(std::string_view name) override {
    // Walks from the marked document along the path to this object, then
    // reads the property by name: text for a plain value, an object for an
    // object, nothing when this object or the property is not there.
    QString script =
        QStringLiteral("(function(){if(document.__qzdlDocument!==%1)return null;var o=document;").arg(mark_);
    for (const auto& step : path_)
      script += QStringLiteral("o=o[%1];if(o===null||(typeof o!=='object'&&typeof o!=='function'))return null;")
                    .arg(JsString(step));
    script += QStringLiteral(
                  "var n=%1;if(!(n in o))return null;var v=o[n];"
                  "if(v!==null&&(typeof v==='object'||typeof v==='function'))return{k:'object'};"
                  "return{k:'text',v:(v===null||v===undefined)?'':String(v)};})()")
                  .arg(JsString(std::string(name)));
    const auto value = RunScript(page_, script, kPropertyReadTimeoutMs);
    if (!value || value->typeId() != QMetaType::QVariantMap) return std::nullopt;
    const QVariantMap answer = value->toMap();
    if (answer.value("k").toString() == "object") {
      std::vector<std::string> path = path_;
      path.emplace_back(name);
      return AutomationValue(std::make_shared<PageObject>(page_, mark_, std::move(path)));
    }
    return AutomationValue(answer.value("v").toString().toStdString());
  }

 private:
  QPointer<QWebEnginePage> page_;
  qint64 mark_;
  std::vector<std::string> path_;
};

}  // namespace

std::shared_ptr<AutomationObject> PageDocument(QWebEnginePage* page, int timeoutMs) {
  // Each document taken out gets a mark of its own; a later document of the
  // same page lacks it.
  static qint64 nextMark = 1;
  const qint64 mark = nextMark++;
  const auto value =
      RunScript(page, QStringLiteral("(function(){document.__qzdlDocument=%1;return %1;})()").arg(mark), timeoutMs);
  if (!value || value->toLongLong() != mark) return nullptr;
  return std::make_shared<PageObject>(page, mark, std::vector<std::string>{});
}

}  // namespace qz::qt
