/*
 * Builds the Import Saved Data dialog and binds it to an ImportSession. LoadFile loads another
 * project file into the session, and Fill rebuilds both lists from the session's offered and
 * chosen row indices. Every move button changes the session and then refills. Each list item
 * stores its row index under kRowRole, which is how a selection maps back to a session row.
 * ImportData hands the choice to the session, reports an import that changed something through
 * env_.imported, and closes the dialog as accepted.
 */
#include "ui/projectfiles/FormImport.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "base/Cp1252.h"
#include "model/Family.h"
#include "ui/editors/common/EditorStyle.h"
#include "ui/master/MasterIcons.h"
#include "ui/shell/QtText.h"

namespace qlmw {
namespace {

// Item data role that holds the item's index into session_.Rows().
constexpr int kRowRole = Qt::UserRole + 1;

// Both lists share this shape: the name column stretches, slot and family fit their contents, and
// at most one item can be selected, which SelectedRow relies on.
QTreeWidget* MakeList(QWidget* parent, const char* name) {
  auto* list = new QTreeWidget(parent);
  list->setObjectName(name);
  list->setColumnCount(3);
  list->setHeaderLabels({"Name", "Slot", "Family"});
  list->setRootIsDecorated(false);
  list->setUniformRowHeights(true);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->header()->setStretchLastSection(false);
  list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  list->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  list->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
  list->setMinimumSize(320, 280);
  return list;
}

QPushButton* MakeButton(const char* text, const char* name, QWidget* parent) {
  auto* b = new QPushButton(QString::fromLatin1(text), parent);
  b->setObjectName(name);
  return b;
}

}  // namespace

FormImport::FormImport(ImportEnv env, QWidget* parent) : QDialog(parent), env_(std::move(env)) {
  setWindowTitle("Import Saved Data");
  setObjectName("formImport");
  setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);

  auto* pagesRow = new QHBoxLayout;
  // The four captions match the four entries of pages_; all start disabled, and LoadFile later
  // enables at most the first.
  const char* pageNames[] = {"Components", "Warhead Data", "Terrain Data", "Research Topics"};
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    pages_[i] = MakeButton(pageNames[i], "cmdPage", this);
    pages_[i]->setCheckable(true);
    pages_[i]->setEnabled(false);
    pagesRow->addWidget(pages_[i]);
  }
  pagesRow->addStretch(1);

  leftHeading_ = new QLabel("(data)", this);
  left_ = MakeList(this, "lstFound");
  right_ = MakeList(this, "lstAdd");
  add_ = MakeButton("&Add ->", "cmdAdd", this);
  skip_ = MakeButton("<- &Skip", "cmdSkip", this);
  addAll_ = MakeButton("Add All ->", "cmdAddAll", this);
  skipAll_ = MakeButton("<- Skip All", "cmdSkipAll", this);
  auto* moves = new QVBoxLayout;
  moves->addStretch(1);
  for (QPushButton* b : {add_, skip_, addAll_, skipAll_}) moves->addWidget(b);
  moves->addStretch(1);

  auto* lists = new QGridLayout;
  lists->addWidget(leftHeading_, 0, 0);
  lists->addWidget(new QLabel("Data to Add:", this), 0, 2);
  lists->addWidget(left_, 1, 0);
  lists->addLayout(moves, 1, 1);
  lists->addWidget(right_, 1, 2);

  auto* schematics = new QGroupBox("Design Schematics:", this);
  schematics->setMinimumHeight(60);

  auto* browse = MakeButton("Browse File...", "cmdBrowse", this);
  import_ = MakeButton("Import Data", "cmdImport", this);
  auto* cancel = MakeButton("Cancel", "cmdCancel", this);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(browse);
  bottom->addStretch(1);
  bottom->addWidget(import_);
  bottom->addWidget(cancel);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(pagesRow);
  layout->addLayout(lists, 1);
  layout->addWidget(schematics);
  layout->addLayout(bottom);

  connect(add_, &QPushButton::clicked, this, &FormImport::AddSelected);
  connect(skip_, &QPushButton::clicked, this, &FormImport::SkipSelected);
  connect(addAll_, &QPushButton::clicked, this, &FormImport::AddAll);
  connect(skipAll_, &QPushButton::clicked, this, &FormImport::SkipAll);
  connect(import_, &QPushButton::clicked, this, &FormImport::ImportData);
  connect(browse, &QPushButton::clicked, this, &FormImport::Browse);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(left_, &QTreeWidget::itemSelectionChanged, this, &FormImport::UpdateButtons);
  connect(right_, &QTreeWidget::itemSelectionChanged, this, &FormImport::UpdateButtons);
  connect(left_, &QTreeWidget::itemDoubleClicked, this, &FormImport::AddSelected);
  connect(right_, &QTreeWidget::itemDoubleClicked, this, &FormImport::SkipSelected);

  // Without an injected chooser the dialog asks through a Qt open dialog; the empty name from a
  // cancelled dialog becomes nullopt.
  if (!env_.chooseFile) {
    env_.chooseFile = [this]() -> std::optional<std::filesystem::path> {
      const QString file = QFileDialog::getOpenFileName(this, "Import From File", QString(),
                                                        "QLMW Data (*.wew *.web);;All files (*)");
      if (file.isEmpty()) return std::nullopt;
      return ui::ToPath(file);
    };
  }
  // The session gets the family filter before any file is loaded.
  session_.SetFamily(env_.family);
  UpdateButtons();
  // Add All stays off until LoadFile succeeds and turns it on.
  addAll_->setEnabled(false);
}

bool FormImport::Run(ImportEnv env, QWidget* parent) {
  FormImport dialog(std::move(env), parent);
  // When the first file is cancelled or fails to load, the dialog is never shown and no import is
  // reported.
  if (!dialog.Browse()) return false;
  return dialog.exec() == QDialog::Accepted;
}

QPushButton* FormImport::Button(const char* objectName) const { return findChild<QPushButton*>(objectName); }

bool FormImport::Browse() {
  const auto path = env_.chooseFile();
  // An empty path counts as a cancel.
  if (!path || path->empty()) return false;
  return LoadFile(*path);
}

bool FormImport::LoadFile(const std::filesystem::path& path) {
  // Without a standard or a prompter nothing is loaded, and the window keeps its previous lists.
  if (!env_.standard || !env_.prompter) return false;
  LoadEnvironment load{*env_.standard, *env_.prompter, env_.loadStandard, {}};
  // A negative result from the session means the file was not loaded, so the lists and buttons
  // stay as they were.
  if (session_.Load(path, load) < 0) return false;
  const FamilyInfo* shown = GetFamilyInfo(session_.FamilyShown());
  // The heading uses the list title of the family being shown, or falls back to components when
  // that family has no info.
  leftHeading_->setText(shown ? QString::fromLatin1(shown->listTitle.data(), static_cast<int>(shown->listTitle.size())) +
                                    " Found In WEW:"
                              : QString("Components Found In WEW:"));
  // Every page button is reset first; only the first one is then set again, from the new session's
  // customised data.
  for (QPushButton* page : pages_) {
    page->setEnabled(false);
    page->setChecked(false);
  }
  pages_[0]->setEnabled(session_.HasCustomisedData());
  pages_[0]->setChecked(session_.HasCustomisedData());
  Fill();
  addAll_->setEnabled(true);
  return true;
}

void FormImport::Fill() {
  // Each list is rebuilt from scratch from a vector of row indices. Listed rows appear in bold and
  // excluded rows in dark red.
  const auto fill = [this](QTreeWidget* list, const std::vector<std::size_t>& rows) {
    list->clear();
    for (std::size_t i : rows) {
      const ImportRow& r = session_.Rows()[i];
      auto* item = new QTreeWidgetItem(list, {ui::FromCp1252(r.name), QString::fromStdString(r.slotText),
                                              QString::fromStdString(r.familyText)});
      item->setData(0, kRowRole, static_cast<qulonglong>(i));
      item->setToolTip(0, ui::FromCp1252(r.id));
      item->setIcon(0, FamilyIcon(r.family));
      if (r.listed) {
        QFont bold = item->font(0);
        bold.setBold(true);
        item->setFont(0, bold);
      }
      if (r.excluded) item->setForeground(0, QColor(0xC0, 0x00, 0x00));
    }
  };
  fill(left_, session_.Offered());
  fill(right_, session_.Chosen());
  UpdateButtons();
}

// The lists allow a single selection, so the first selected item is the only one; its stored index
// converts back to a row number.
std::optional<std::size_t> FormImport::SelectedRow(const QTreeWidget* list) const {
  const QList<QTreeWidgetItem*> selected = list->selectedItems();
  if (selected.isEmpty()) return std::nullopt;
  return static_cast<std::size_t>(selected.front()->data(0, kRowRole).toULongLong());
}

void FormImport::UpdateButtons() {
  add_->setEnabled(SelectedRow(left_).has_value());
  skip_->setEnabled(SelectedRow(right_).has_value());
  // Skip All needs at least one chosen row. Add All is left as the constructor and LoadFile set
  // it.
  skipAll_->setEnabled(right_->topLevelItemCount() > 0);
  import_->setEnabled(session_.CanImport());
}

void FormImport::AddSelected() {
  if (auto row = SelectedRow(left_)) {
    session_.Choose(*row);
    Fill();
  }
}

void FormImport::SkipSelected() {
  if (auto row = SelectedRow(right_)) {
    session_.Skip(*row);
    Fill();
  }
}

// The left list's selection, or nullopt when there is none, goes to the session, and then both
// lists refill.
void FormImport::AddAll() {
  session_.ChooseFamilyOf(SelectedRow(left_));
  Fill();
}

void FormImport::SkipAll() {
  session_.SkipFamilyOf(SelectedRow(right_));
  Fill();
}

void FormImport::ImportData() {
  // Nothing happens unless the session can import and the project, prompter and clock are all set.
  if (!session_.CanImport() || !env_.project || !env_.prompter || !env_.clock) return;
  const ImportOutcome outcome = session_.Import(*env_.project, *env_.prompter, *env_.clock, env_.autosave);
  // A cancelled import leaves the dialog open.
  if (outcome.cancelled) return;
  // Only an import with a non-empty before record is reported, but the dialog is accepted either
  // way.
  if (env_.imported && !outcome.before.empty()) env_.imported(outcome);
  accept();
}

}  // namespace qlmw
