#include "ui/editors/common/ListCombo.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace qlmw {
namespace {

// Entries laid out to find the widest.
constexpr std::size_t kMeasured = 32;

}  // namespace

ListCombo::ListCombo(QWidget* parent) : QComboBox(parent) {
  QAbstractItemModel* m = model();
  connect(m, &QAbstractItemModel::modelReset, this, &ListCombo::Forget);
  connect(m, &QAbstractItemModel::layoutChanged, this, &ListCombo::Forget);
  connect(m, &QAbstractItemModel::rowsInserted, this, &ListCombo::Forget);
  connect(m, &QAbstractItemModel::rowsRemoved, this, &ListCombo::Forget);
  connect(m, &QAbstractItemModel::dataChanged, this, &ListCombo::Forget);
}

bool ListCombo::FitsContents() const {
  return minimumContentsLength() == 0 && (sizeAdjustPolicy() == QComboBox::AdjustToContents ||
                                          sizeAdjustPolicy() == QComboBox::AdjustToContentsOnFirstShow);
}

QSize ListCombo::sizeHint() const {
  if (!FitsContents()) return QComboBox::sizeHint();
  if (!hint_.isValid()) hint_ = Compute();
  return hint_;
}

// With no minimum contents length a fitted QComboBox gives the same answer
// for both.
QSize ListCombo::minimumSizeHint() const { return FitsContents() ? sizeHint() : QComboBox::minimumSizeHint(); }

void ListCombo::changeEvent(QEvent* e) {
  if (e->type() == QEvent::StyleChange || e->type() == QEvent::FontChange) hint_ = QSize();
  QComboBox::changeEvent(e);
}

void ListCombo::Forget() {
  if (!hint_.isValid()) return;
  hint_ = QSize();
  updateGeometry();
}

QSize ListCombo::Compute() const {
  const QFontMetrics& fm = fontMetrics();
  const QSize icons = iconSize();
  const int n = count();
  QSize sh(-1, -1);
  bool hasIcon = false;
  if (n == 0) {
    sh.setWidth(7 * fm.horizontalAdvance(QLatin1Char('x')));
  } else {
    // Estimates: the sum of the characters' advances (a table for the
    // first 256 characters), plus the icon's room when the entry has one.
    std::array<int, 256> advance;
    advance.fill(-1);
    std::vector<int> estimate(static_cast<std::size_t>(n));
    std::vector<char> withIcon(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
      const QString text = itemText(i);
      int w = 0;
      for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 256) {
          int& a = advance[u];
          if (a < 0) a = fm.horizontalAdvance(c);
          w += a;
        } else {
          w += fm.horizontalAdvance(c);
        }
      }
      const bool icon = !itemIcon(i).isNull();
      withIcon[static_cast<std::size_t>(i)] = icon;
      hasIcon = hasIcon || icon;
      if (icon) w += icons.width() + 4;
      estimate[static_cast<std::size_t>(i)] = w;
    }
    // Kerning and the bearings of the first and last letters move a laid-out
    // width a pixel or two from its estimate: the entries with the widest
    // estimates are laid out and the widest of them counts.
    std::vector<int> order(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) order[static_cast<std::size_t>(i)] = i;
    const std::size_t measured = std::min<std::size_t>(order.size(), kMeasured);
    std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(measured), order.end(),
                      [&](int a, int b) {
                        return estimate[static_cast<std::size_t>(a)] > estimate[static_cast<std::size_t>(b)];
                      });
    for (std::size_t k = 0; k < measured; ++k) {
      const int i = order[k];
      int w = fm.boundingRect(itemText(i)).width();
      if (withIcon[static_cast<std::size_t>(i)]) w += icons.width() + 4;
      sh.setWidth(std::max(sh.width(), w));
    }
  }
  if (!placeholderText().isEmpty()) sh.setWidth(std::max(sh.width(), fm.boundingRect(placeholderText()).width()));
  sh.setHeight(std::max(static_cast<int>(std::ceil(QFontMetricsF(fm).height())), 14) + 2);
  if (hasIcon) sh.setHeight(std::max(sh.height(), icons.height() + 2));
  QStyleOptionComboBox opt;
  initStyleOption(&opt);
  return style()->sizeFromContents(QStyle::CT_ComboBox, &opt, sh, this);
}

}  // namespace qlmw
