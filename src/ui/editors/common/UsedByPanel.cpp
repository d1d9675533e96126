/*
 * Shows a caption and a four-column list of search hits, and turns activating a row into a call of
 * the `open` callback with that hit. Fill replaces both the stored hits and the list rows in the
 * same order, so a row's index is also its index into hits_. HitAt and OpenRow rely on that. The
 * panel never searches; whoever calls Fill decides what it shows.
 */
#include "ui/editors/common/UsedByPanel.h"

#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "model/Family.h"
#include "ui/shell/QtText.h"

namespace qlmw {

UsedByPanel::UsedByPanel(std::function<void(const SearchHit&)> open, QWidget* parent)
    : QWidget(parent), open_(std::move(open)) {
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(4, 2, 4, 2);
  caption_ = new QLabel(this);
  caption_->setObjectName(QStringLiteral("lblUsedBy"));
  caption_->setTextFormat(Qt::PlainText);
  v->addWidget(caption_);
  list_ = new QTreeWidget(this);
  list_->setObjectName(QStringLiteral("lstUsedBy"));
  list_->setRootIsDecorated(false);
  list_->setUniformRowHeights(true);
  list_->setAllColumnsShowFocus(true);
  list_->setHeaderLabels({QStringLiteral("Family"), QStringLiteral("ID"), QStringLiteral("Name"), QStringLiteral("Field")});
  list_->header()->setStretchLastSection(false);
  // Only the Name column stretches; Family and ID get fixed widths measured from sample texts in
  // the panel's font, and Field sizes itself to its contents.
  list_->header()->setSectionResizeMode(2, QHeaderView::Stretch);
  const QFontMetrics fm(font());
  list_->setColumnWidth(0, fm.horizontalAdvance(QStringLiteral("Research messages")) + 16);
  list_->setColumnWidth(1, fm.horizontalAdvance(QStringLiteral("QW-Heavy-Mortar-2")) + 16);
  list_->header()->setSectionResizeMode(3, QHeaderView::ResizeToContents);
  // About five rows: the list is a look-up beside the editor, not its body.
  list_->setFixedHeight(list_->header()->sizeHint().height() + fm.height() * 5 + 12);
  v->addWidget(list_);
  connect(list_, &QTreeWidget::itemActivated, this,
          [this](QTreeWidgetItem* item) { OpenRow(list_->indexOfTopLevelItem(item)); });
  // Starting with an empty `what` puts the prompt caption in place before any item is chosen.
  Fill(QString(), {});
}

void UsedByPanel::Fill(const QString& what, std::vector<SearchHit> hits) {
  list_->clear();
  // The old hits are dropped even when `what` is empty, so HitAt returns null for every row until
  // the next non-empty Fill.
  hits_ = std::move(hits);
  if (what.isEmpty()) {
    // The dock already says "Used by"; say what brings the list to life.
    caption_->setText(QStringLiteral("Select an item to see what uses it."));
    return;
  }
  caption_->setText(hits_.empty() ? QStringLiteral("%1 is used by no item.").arg(what)
                                  : QStringLiteral("%1 is used by:").arg(what));
  QList<QTreeWidgetItem*> rows;
  for (const SearchHit& h : hits_) {
    // A hit whose family has no info record still gets a row, with an empty Family cell.
    const FamilyInfo* info = GetFamilyInfo(h.Family);
    rows << new QTreeWidgetItem(QStringList{info ? ui::FromCp1252(info->listTitle) : QString(), ui::FromCp1252(h.ID),
                                            ui::FromCp1252(h.Name), ui::FromCp1252(h.Field)});
  }
  list_->addTopLevelItems(rows);
}

const SearchHit* UsedByPanel::HitAt(int row) const {
  // Any row outside the hit list, including -1 for no row, gives null instead of an out-of-range
  // access.
  return row >= 0 && row < static_cast<int>(hits_.size()) ? &hits_[static_cast<std::size_t>(row)] : nullptr;
}

void UsedByPanel::OpenRow(int row) {
  const SearchHit* hit = HitAt(row);
  if (!hit || !open_) return;
  // The callback may call Fill, which replaces hits_; the local copy keeps the hit valid for the
  // whole call.
  const SearchHit copy = *hit;  // going there refills the panel
  open_(copy);
}

}  // namespace qlmw
