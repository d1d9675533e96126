/*
 * Shows one LoadRecord of the LoadReport at a time: the combo lists every load with its warning
 * count, and picking one rebuilds the summary line and the warning rows. Refresh rebuilds the
 * combo each time the report's Changed signal fires, then shows entry 0. ShowLoad, Copy, Save and
 * ShownText all go through Shown(), which maps the combo's current index back into report_.Loads()
 * and yields null when the index is out of range. Copy puts the UTF-8 text on the clipboard, while
 * Save writes the Cp1252 form through WriteFileAtomic and reports a failure through the Prompter.
 */
#include "ui/dialogs/FormLoadReport.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "base/AtomicFile.h"
#include "base/Cp1252.h"
#include "base/NativePath.h"
#include "ui/shell/QtText.h"

namespace qlmw {
namespace {

// Serves both as the window title and as the caption of the save-failure prompt.
constexpr const char* kCaption = "Load Report";

// Rows as tall as their wrapped text: the tree view measures rows as if
// their columns had no width, so a wrapped message would be cut off.
class WrappingDelegate : public QStyledItemDelegate {
 public:
  // Parented to the view, so it is deleted with it; the view pointer supplies the live column
  // widths.
  explicit WrappingDelegate(QTreeWidget* view) : QStyledItemDelegate(view), view_(view) {}
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem o(option);
    // Lays the item out in a box as wide as its column, so the base hint's height grows with the
    // wrapped lines; qMax keeps the height at least 1.
    o.rect.setRect(0, 0, view_->columnWidth(index.column()), qMax(option.rect.height(), 1));
    return QStyledItemDelegate::sizeHint(o, index);
  }

 private:
  QTreeWidget* view_;
};

// 0 gives "no warnings", 1 gives "1 warning", 5 gives "5 warnings".
QString CountText(std::size_t n) {
  if (n == 0) return QStringLiteral("no warnings");
  return QString::number(n) + (n == 1 ? QStringLiteral(" warning") : QStringLiteral(" warnings"));
}

}  // namespace

FormLoadReport::FormLoadReport(const LoadReport& report, Prompter& prompter, std::filesystem::path folder,
                               QWidget* parent)
    : QDialog(parent), report_(report), prompter_(prompter), folder_(std::move(folder)) {
  setObjectName(QStringLiteral("formLoadReport"));
  setWindowTitle(QString::fromLatin1(kCaption));
  setModal(false);
  auto* v = new QVBoxLayout(this);

  auto* top = new QHBoxLayout;
  auto* loadLabel = new QLabel(QStringLiteral("&Load:"), this);
  loads_ = new QComboBox(this);
  loads_->setObjectName(QStringLiteral("cboLoad"));
  loads_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  loadLabel->setBuddy(loads_);
  top->addWidget(loadLabel);
  top->addWidget(loads_);
  top->addStretch(1);
  v->addLayout(top);

  summary_ = new QLabel(this);
  summary_->setObjectName(QStringLiteral("lblSummary"));
  summary_->setTextFormat(Qt::PlainText);
  summary_->setWordWrap(true);
  v->addWidget(summary_);

  list_ = new QTreeWidget(this);
  list_->setObjectName(QStringLiteral("lstWarnings"));
  list_->setRootIsDecorated(false);
  // The message is the point of a row: it wraps rather than ending in "...".
  list_->setWordWrap(true);
  list_->setUniformRowHeights(false);
  list_->setItemDelegate(new WrappingDelegate(list_));
  // Row heights depend on column width through the delegate, so every resize of a column lays the
  // rows out again; without this, rows keep the heights of the old width.
  connect(list_->header(), &QHeaderView::sectionResized, list_, [this] { list_->doItemsLayout(); });
  list_->setAllColumnsShowFocus(true);
  list_->setAlternatingRowColors(true);
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // The order is the order of the file: no sorting.
  list_->setHeaderLabels({QStringLiteral("File"), QStringLiteral("Line"), QStringLiteral("Section"),
                          QStringLiteral("ID"), QStringLiteral("What was kept or dropped")});
  // Starting widths fit sample texts in the list's own font, plus 16 pixels of margin each.
  const QFontMetrics fm(list_->font());
  list_->setColumnWidth(0, fm.horizontalAdvance(QStringLiteral("SampleStructures.dtb")) + 16);
  list_->setColumnWidth(1, fm.horizontalAdvance(QStringLiteral("00000")) + 16);
  list_->setColumnWidth(2, fm.horizontalAdvance(QStringLiteral("Section")) + 16);
  list_->setColumnWidth(3, fm.horizontalAdvance(QStringLiteral("QW-Heavy-Mortar")) + 16);
  list_->header()->setStretchLastSection(true);
  v->addWidget(list_, 1);

  auto* buttons = new QHBoxLayout;
  copy_ = new QPushButton(QStringLiteral("&Copy"), this);
  copy_->setObjectName(QStringLiteral("cmdCopy"));
  copy_->setToolTip(QStringLiteral("Copies the shown load's warnings as tab-separated text"));
  save_ = new QPushButton(QStringLiteral("&Save..."), this);
  save_->setObjectName(QStringLiteral("cmdSave"));
  save_->setToolTip(QStringLiteral("Saves the shown load's warnings as a tab-separated text file"));
  auto* close = new QPushButton(QStringLiteral("Close"), this);
  close->setObjectName(QStringLiteral("cmdClose"));
  buttons->addWidget(copy_);
  buttons->addWidget(save_);
  buttons->addStretch(1);
  buttons->addWidget(close);
  v->addLayout(buttons);

  const QFontMetrics wfm(font());
  // About 140 average characters wide and 26 text lines high, in the dialog's font.
  resize(wfm.horizontalAdvance(QLatin1Char('x')) * 140, wfm.height() * 26);

  // Refresh and ShowLoad block this signal while they change the index themselves, so ShowLoad is
  // never re-entered from its own update.
  connect(loads_, &QComboBox::currentIndexChanged, this, [this](int index) { ShowLoad(index); });
  connect(copy_, &QPushButton::clicked, this, [this] { Copy(); });
  connect(save_, &QPushButton::clicked, this, [this] { Save(); });
  connect(close, &QPushButton::clicked, this, &QDialog::close);
  // Holds the connection so every change to the report refills the window.
  changed_ = report_.Changed.Connect([this] { Refresh(); });
  Refresh();
}

void FormLoadReport::Refresh() {
  {
    // Clearing and adding items move the current index; with signals blocked, ShowLoad does not
    // run on a half-built list.
    const QSignalBlocker quiet(loads_);
    loads_->clear();
    for (const LoadRecord& load : report_.Loads())
      loads_->addItem(ui::FromCp1252(load.Title) + QStringLiteral(" (") + CountText(load.Warnings.size()) +
                      QStringLiteral(")"));
  }
  loads_->setEnabled(loads_->count() > 0);
  // With no loads the index stays -1, Shown() is null, and the "nothing loaded" text appears with
  // Copy and Save disabled.
  ShowLoad(0);
}

const LoadRecord* FormLoadReport::Shown() const {
  const int i = loads_->currentIndex();
  // Also guards against the combo and the report differing in length.
  if (i < 0 || i >= static_cast<int>(report_.Loads().size())) return nullptr;
  return &report_.Loads()[static_cast<std::size_t>(i)];
}

int FormLoadReport::ShownLoad() const { return Shown() ? loads_->currentIndex() : -1; }

void FormLoadReport::ShowLoad(int index) {
  // An out-of-range or unchanged index leaves the combo alone, and the current entry is shown
  // again.
  if (loads_->currentIndex() != index && index >= 0 && index < loads_->count()) {
    const QSignalBlocker quiet(loads_);
    loads_->setCurrentIndex(index);
  }
  // Cleared first, so every return below leaves no rows of an earlier load.
  list_->clear();
  const LoadRecord* load = Shown();
  // A load without warnings still enables Copy and Save.
  copy_->setEnabled(load != nullptr);
  save_->setEnabled(load != nullptr);
  if (!load) {
    summary_->setText(QStringLiteral("No standard or project has been loaded in this session yet."));
    return;
  }
  if (load->Warnings.empty()) {
    summary_->setText(QStringLiteral("This load read everything without a warning."));
    return;
  }
  summary_->setText(QStringLiteral("This load logged ") + CountText(load->Warnings.size()) +
                    QStringLiteral(". Each row names where the problem lies and what was kept or dropped."));
  // Rows are gathered and added in one call.
  QList<QTreeWidgetItem*> rows;
  rows.reserve(static_cast<qsizetype>(load->Warnings.size()));
  for (const LoadWarning& w : load->Warnings) {
    const auto cells = LoadReport::Cells(w, UserTextForm::Utf8);
    QStringList texts;
    for (const std::string& cell : cells) texts << ui::FromUtf8Text(cell);
    auto* row = new QTreeWidgetItem(texts);
    row->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    // A long message ends where the column ends; its tool tip shows it whole.
    row->setToolTip(4, texts[4]);
    rows << row;
  }
  list_->addTopLevelItems(rows);
}

QString FormLoadReport::ShownText() const {
  const LoadRecord* load = Shown();
  // Empty when nothing is shown.
  return load ? ui::FromUtf8Text(LoadReport::Text(*load, UserTextForm::Utf8)) : QString();
}

void FormLoadReport::Copy() {
  if (!Shown()) return;
  QApplication::clipboard()->setText(ShownText());
}

// The chooseFile hook wins; otherwise a Qt dialog proposes "Load Report.txt" in folder_.
bool FormLoadReport::Save() {
  const LoadRecord* load = Shown();
  if (!load) return false;
  std::optional<std::filesystem::path> path;
  if (chooseFile) {
    path = chooseFile();
  } else {
    const QString file =
        QFileDialog::getSaveFileName(this, QStringLiteral("Save Load Report"),
                                     ui::FromPath(folder_ / "Load Report.txt"), QStringLiteral("Text files (*.txt);;All files (*)"));
    if (!file.isEmpty()) path = ui::ToPath(file);
  }
  // Cancelling, or an empty path, returns false with no message.
  if (!path || path->empty()) return false;
  std::string error;
  // The failure text joins the path and the error, each converted to Cp1252 for the Prompter, with
  // CRLF line breaks.
  if (!WriteFileAtomic(*path, LoadReport::Text(*load, UserTextForm::Cp1252), &error)) {
    prompter_.Ask("Could not save the load report to " + Utf8ToCp1252(Utf8Path(*path)) + ".\r\n\r\n" +
                      Utf8ToCp1252(error),
                  kCaption, PromptButtons::Ok, PromptIcon::Warning, PromptAnswer::Ok);
    return false;
  }
  return true;
}

}  // namespace qlmw
