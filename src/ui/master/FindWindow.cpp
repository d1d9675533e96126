/*
 * A non-modal search dialog: each edit of the query runs the injected find function, lists at most
 * kMaxRows hits and reports the match count or the error in a label. Activating a row hands a copy
 * of its hit to the injected open function. hits_ holds the hits in the same order as the
 * top-level rows, so a row index is also an index into hits_.
 */
#include "ui/master/FindWindow.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "model/Family.h"
#include "ui/shell/QtText.h"

namespace qlmw {
namespace {

// The family's list title converted from Windows-1252; empty text for a family with no info.
QString FamilyText(int family) {
  const FamilyInfo* info = GetFamilyInfo(family);
  return info ? ui::FromCp1252(info->listTitle) : QString();
}

}  // namespace

FindWindow::FindWindow(std::function<SearchResult(const std::string&)> find, std::function<void(const SearchHit&)> open,
                       QWidget* parent)
    : QDialog(parent), find_(std::move(find)), open_(std::move(open)) {
  setObjectName(QStringLiteral("formFind"));
  setWindowTitle(QStringLiteral("Find"));
  setModal(false);
  auto* v = new QVBoxLayout(this);
  query_ = new QLineEdit(this);
  query_->setObjectName(QStringLiteral("txtQuery"));
  query_->setClearButtonEnabled(true);
  query_->setPlaceholderText(QStringLiteral("mortar   family:weapons name~mortar   longrange>1500   uses:QW-Mortar"));
  v->addWidget(query_);
  message_ = new QLabel(this);
  message_->setObjectName(QStringLiteral("lblFindMessage"));
  message_->setTextFormat(Qt::PlainText);
  message_->setWordWrap(true);
  v->addWidget(message_);
  results_ = new QTreeWidget(this);
  results_->setObjectName(QStringLiteral("lstFound"));
  results_->setRootIsDecorated(false);
  results_->setUniformRowHeights(true);
  results_->setAllColumnsShowFocus(true);
  results_->setSelectionMode(QAbstractItemView::SingleSelection);
  results_->setHeaderLabels({QStringLiteral("Family"), QStringLiteral("ID"), QStringLiteral("Name"),
                             QStringLiteral("Field"), QStringLiteral("Listed")});
  results_->header()->setStretchLastSection(false);
  results_->header()->setSectionResizeMode(2, QHeaderView::Stretch);
  const QFontMetrics fm(font());
  // Columns 0, 1 and 4 are sized to sample texts plus 16 pixels of padding; Name takes the spare
  // width and Field fits its contents.
  results_->setColumnWidth(0, fm.horizontalAdvance(QStringLiteral("Functions/upgrades")) + 16);
  results_->setColumnWidth(1, fm.horizontalAdvance(QStringLiteral("QW-Heavy-Mortar-2")) + 16);
  results_->header()->setSectionResizeMode(3, QHeaderView::ResizeToContents);
  results_->setColumnWidth(4, fm.horizontalAdvance(QStringLiteral("Listed")) + 16);
  v->addWidget(results_, 1);
  // Opens about 100 average characters wide and 28 lines tall.
  resize(fm.horizontalAdvance(QLatin1Char('x')) * 100, fm.height() * 28);

  // The search reruns on every keystroke; there is no separate search button.
  connect(query_, &QLineEdit::textChanged, this, &FindWindow::Run);
  // Enter in the box goes to the first result rather than closing the dialog.
  connect(query_, &QLineEdit::returnPressed, this, [this] {
    if (results_->topLevelItemCount() > 0) {
      results_->setCurrentItem(results_->topLevelItem(0));
      results_->setFocus();
    }
  });
  connect(results_, &QTreeWidget::itemActivated, this,
          [this](QTreeWidgetItem* item) { OpenRow(results_->indexOfTopLevelItem(item)); });
}

void FindWindow::Run() {
  results_->clear();
  // Rows and hits_ are cleared together first, so they stay aligned even on the early returns
  // below.
  hits_.clear();
  const std::string text = ui::ToCp1252(query_->text());
  // A blank or all-space query only clears the message and never calls find_.
  if (query_->text().trimmed().isEmpty()) {
    message_->clear();
    return;
  }
  // With no find function set, a default SearchResult is used.
  SearchResult r = find_ ? find_(text) : SearchResult{};
  QPalette pal = message_->palette();
  // An error shows in dark red and leaves the list empty.
  if (!r.Ok) {
    pal.setColor(QPalette::WindowText, QColor(0xC0, 0, 0));
    message_->setPalette(pal);
    message_->setText(ui::FromCp1252(r.Error));
    return;
  }
  // Success restores the dialog's normal text colour, undoing any earlier error red.
  pal.setColor(QPalette::WindowText, palette().color(QPalette::WindowText));
  message_->setPalette(pal);
  // The total is taken before truncating so the message reports every match: were kMaxRows 500,
  // 750 hits would list 500 rows and say that 750 match.
  const int total = static_cast<int>(r.Hits.size());
  if (total > kMaxRows) r.Hits.resize(kMaxRows);
  hits_ = std::move(r.Hits);
  QList<QTreeWidgetItem*> rows;
  rows.reserve(static_cast<int>(hits_.size()));
  for (const SearchHit& h : hits_) {
    rows << new QTreeWidgetItem(QStringList{FamilyText(h.Family), ui::FromCp1252(h.ID), ui::FromCp1252(h.Name),
                                            ui::FromCp1252(h.Field), h.Listed ? QStringLiteral("Yes") : QStringLiteral("No")});
  }
  results_->addTopLevelItems(rows);
  if (total == 0) message_->setText(QStringLiteral("No item matches."));
  else if (total > kMaxRows)
    message_->setText(QStringLiteral("%1 items match; the first %2 are listed.").arg(total).arg(kMaxRows));
  else message_->setText(total == 1 ? QStringLiteral("1 item matches.") : QStringLiteral("%1 items match.").arg(total));
}

// Null for any row outside hits_, such as the -1 that indexOfTopLevelItem gives for an unknown
// item.
const SearchHit* FindWindow::HitAt(int row) const {
  return row >= 0 && row < static_cast<int>(hits_.size()) ? &hits_[static_cast<std::size_t>(row)] : nullptr;
}

void FindWindow::OpenRow(int row) {
  const SearchHit* hit = HitAt(row);
  if (!hit || !open_) return;
  // Should open_ trigger Run, hits_ is cleared and the pointer would dangle; the local copy stays
  // valid.
  const SearchHit copy = *hit;  // opening may run the query again
  open_(copy);
}

}  // namespace qlmw
