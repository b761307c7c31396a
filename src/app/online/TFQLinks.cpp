/*
 * Loads the two quick links and mirrors each into its edit and the shared state's quickLinks, with
 * any link that fails the web-address check becoming empty; the links come from the quick-links
 * data file when it can be read, else from the ini's Online keys or built-in defaults. Saving
 * checks the edits again, writes both lines to the file in one atomic step and emits LinksChanged.
 * The search button opens the configured search address with the quota query, but only when
 * online. The window registers itself in state.windows.qlinks, and the destructor unregisters it
 * only while that entry still points to it.
 */
#include "online/TFQLinks.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include "common/AppState.h"
#include "common/Prompter.h"
#include "common/WebAddress.h"
#include "common/WidgetSupport.h"
#include "online/Download.h"
#include "online/OpenExternal.h"
#include "online/QuickLinks.h"

namespace {

// Reads key under the Online group of the ini at state.IniPath(); a missing key or one holding
// only blanks gives the fallback, since the value is trimmed before the emptiness check.
QString IniValue(const AppState& state, const char* key, const char* fallback) {
  const QSettings ini(state.IniPath(), QSettings::IniFormat);
  const QString value = ini.value(QStringLiteral("Online/") + QLatin1String(key)).toString().trimmed();
  return value.isEmpty() ? QString::fromLatin1(fallback) : value;
}

}  // namespace

// Text that QUrl rejects in strict mode fails before kw::IsWebAddress sees it; the check runs on
// the fully encoded form, and surrounding blanks are ignored.
bool TFQLinks::IsWebAddress(const QString& text) {
  const QUrl url(text.trimmed(), QUrl::StrictMode);
  return url.isValid() && kw::IsWebAddress(url.toString(QUrl::FullyEncoded).toStdString());
}

TFQLinks::TFQLinks(AppState& state, QWidget* parent) : QWidget(parent, Qt::Window), state_(state) {
  setObjectName(QStringLiteral("TFQLinks"));
  // Other code finds the open window through this entry.
  state_.windows.qlinks = this;
  setWindowTitle(QStringLiteral("%1 %2 ").arg(QLatin1String(kAppTitle), QLatin1String(kVersionText)));

  auto* layout = new QVBoxLayout(this);
  auto* tools = new QToolBar(this);
  BSave = Named(tools->addAction(QStringLiteral("Speichern")), QStringLiteral("BSave"));
  BSchliessen = Named(tools->addAction(QStringLiteral("Sch&ließen")), QStringLiteral("BSchliessen"));
  layout->addWidget(tools);
  // The lambda hands the new edit and clear button back through the reference parameters, so the
  // members are set once it returns.
  auto makeGroup = [this, layout](const QString& caption, QLineEdit*& edit, const char* editName, QPushButton*& clear,
                                  const char* clearName) {
    auto* box = new QGroupBox(caption, this);
    auto* row = new QHBoxLayout(box);
    edit = Named(new QLineEdit(box), QString::fromLatin1(editName));
    clear = Named(new QPushButton(QStringLiteral("×"), box), QString::fromLatin1(clearName));
    clear->setToolTip(QStringLiteral("Link löschen"));
    clear->setFixedWidth(28);
    row->addWidget(edit, 1);
    row->addWidget(clear);
    layout->addWidget(box);
  };
  makeGroup(QStringLiteral("Link 1"), Edit1, "Edit1", BDel, "BDel");
  makeGroup(QStringLiteral("Link 2"), Edit2, "Edit2", bsSkinSpeedButton5, "bsSkinSpeedButton5");
  BGoogle = Named(new QPushButton(QStringLiteral("Google-\nSuche"), this), QStringLiteral("BGoogle"));
  BGoogle->setMinimumHeight(44);
  layout->addWidget(BGoogle, 0, Qt::AlignLeft);
  layout->addStretch();
  resize(480, 260);

  connect(BSave, &QAction::triggered, this, &TFQLinks::BSaveClick);
  connect(BSchliessen, &QAction::triggered, this, &QWidget::close);
  connect(BDel, &QPushButton::clicked, this, &TFQLinks::BDelClick);
  connect(bsSkinSpeedButton5, &QPushButton::clicked, this, &TFQLinks::bsSkinSpeedButton5Click);
  connect(BGoogle, &QPushButton::clicked, this, &TFQLinks::BGoogleClick);

  // Defaults come first; a readable quick-links file then replaces both entries with whatever
  // ParseQuickLinks returns.
  std::array<std::string, 2> links = {IniValue(state_, "QuickLink1", kw::kDefaultQuickLink1).toStdString(),
                                      IniValue(state_, "QuickLink2", kw::kDefaultQuickLink2).toStdString()};
  if (const auto text = kw::ReadWholeFile(state_.DataFile(kw::kQuickLinksFileName)))
    links = kw::ParseQuickLinks(std::string(text->begin(), text->end()));
  QLineEdit* edits[2] = {Edit1, Edit2};
  for (int i = 0; i < 2; ++i) {
    const QString link = Q(links[static_cast<std::size_t>(i)]);
    // A stored link that fails the check is dropped from the state and shown as an empty edit.
    state_.quickLinks[static_cast<std::size_t>(i)] = IsWebAddress(link) ? link : QString();
    edits[i]->setText(state_.quickLinks[static_cast<std::size_t>(i)]);
  }
}

void TFQLinks::BSaveClick() {
  std::array<std::string, 2> lines;
  QLineEdit* edits[2] = {Edit1, Edit2};
  for (std::size_t i = 0; i < 2; ++i) {
    const QString text = edits[i]->text().trimmed();
    // The same check as on loading, so an invalid entry is saved as an empty line rather than as
    // typed.
    state_.quickLinks[i] = IsWebAddress(text) ? text : QString();
    lines[i] = state_.quickLinks[i].toStdString();
  }
  const std::string content = kw::QuickLinksFileText(lines);
  // An empty error string means the file was written.
  if (const std::string error = kw::WriteFileAtomically(state_.DataFile(kw::kQuickLinksFileName),
                                                        kw::Bytes(content.begin(), content.end()));
      !error.empty())
    state_.prompter.Error(Q(error));
  // Emitted even after a failed write, because state_.quickLinks already holds the new values.
  emit LinksChanged();
}

// Only the edit is cleared; the file and state change on the next save.
void TFQLinks::BDelClick() { Edit1->clear(); }
void TFQLinks::bsSkinSpeedButton5Click() { Edit2->clear(); }

void TFQLinks::BGoogleClick() {
  // The offline test comes first, so no address is built or opened without a connection.
  if (!IsOnline(state_)) {
    state_.prompter.Information(Q(kw::kSearchOfflineText));
    return;
  }
  // The SearchUrl ini value, or the default, is joined directly with the quota query text.
  const QUrl url(IniValue(state_, "SearchUrl", kw::kDefaultSearchUrl) + QLatin1String(kw::kQuotaSearchQuery));
  // Only a Failed result is reported; any other result stays silent.
  if (OpenWebAddress(state_, url) == OpenResult::Failed) state_.prompter.Error(Q(kw::kPageOpenFailedText));
}

TFQLinks::~TFQLinks() {
  // The check keeps a newer registered window from being unregistered by an older one being
  // destroyed.
  if (state_.windows.qlinks == this) state_.windows.qlinks = nullptr;
}
