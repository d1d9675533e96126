// The editors' field colours: a disabled check box or option button looks
// disabled whatever value state or caption tone it carries.

#include <QCheckBox>
#include <QImage>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QVBoxLayout>
#include <QtTest>

#include "ui/editors/common/EditorStyle.h"

using namespace qlmw;

namespace {

// Pixels of the caption drawn near black (or pure red) at the given box.
int DarkCaptionPixels(QAbstractButton* box, bool red) {
  // Pending events are processed first, so the grab shows the latest paint after a style-sheet or
  // enabled-state change rather than the previous frame.
  QCoreApplication::processEvents();
  const QImage image = box->grab().toImage();
  // The option is filled from the widget and given its caption, so the style computes the same
  // contents rectangle it uses when painting the label.
  QStyleOptionButton option;
  option.initFrom(box);
  option.text = box->text();
  const QStyle::SubElement element =
      qobject_cast<QCheckBox*>(box) ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents;
  const QRect caption = box->style()->subElementRect(element, &option, box);
  // subElementRect is in logical pixels but the grabbed image is in device pixels, so each edge is
  // scaled: a caption spanning x 20 to 120 at ratio 2 scans columns 40 to 239.
  const qreal ratio = image.devicePixelRatio();
  int count = 0;
  for (int y = static_cast<int>(caption.top() * ratio); y < static_cast<int>(caption.bottom() * ratio); ++y) {
    for (int x = static_cast<int>(caption.left() * ratio); x < static_cast<int>(caption.right() * ratio); ++x) {
      // The scaled rectangle can reach past the grab, so those pixels are skipped rather than
      // read.
      if (x >= image.width() || y >= image.height()) continue;
      const QColor c = image.pixelColor(x, y);
      // Near black means every channel below 60; pure red means red above 200 with green and blue
      // below 60. Anti-aliased pixels between the two count for neither.
      if (red ? (c.red() > 200 && c.green() < 60 && c.blue() < 60) : (c.red() < 60 && c.green() < 60 && c.blue() < 60))
        ++count;
    }
  }
  return count;
}

}  // namespace

class EditorStyleTest : public QObject {
  Q_OBJECT

 private slots:
  // The rows cover both button kinds, the Default and Modified states, and the red caption tone on
  // a check box.
  void disabledCaptionsLookDisabled_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("tone");
    QTest::newRow("check default") << "check" << int(FieldState::Default) << "";
    QTest::newRow("check modified") << "check" << int(FieldState::Modified) << "";
    QTest::newRow("check red tone") << "check" << int(FieldState::Default) << "red";
    QTest::newRow("option default") << "option" << int(FieldState::Default) << "";
    QTest::newRow("option modified") << "option" << int(FieldState::Modified) << "";
  }

  void disabledCaptionsLookDisabled() {
    QFETCH(QString, kind);
    QFETCH(int, state);
    QFETCH(QString, tone);
    QWidget page;
    page.setStyleSheet(EditorStyleSheet());
    auto* lay = new QVBoxLayout(&page);
    // Long captions of wide letters give many glyph pixels to count.
    QAbstractButton* box = kind == "check" ? static_cast<QAbstractButton*>(new QCheckBox("Add to WDG WWWWWW", &page))
                                           : new QRadioButton("Show on Design Screen WWWW", &page);
    lay->addWidget(box);
    // State and tone are set before the page is shown, so the first paint already carries them.
    SetFieldState(box, static_cast<FieldState>(state));
    if (tone == "red") SetCaptionTone(box, CaptionTone::Red);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    const bool red = tone == "red";
    // A positive enabled count is needed first; without it, a zero after disabling would prove
    // nothing.
    QVERIFY2(DarkCaptionPixels(box, red) > 0, "enabled: the caption in its colour");
    box->setEnabled(false);
    // Once disabled, no caption pixel may keep the state or tone colour.
    QCOMPARE(DarkCaptionPixels(box, red), 0);
  }
};

QTEST_MAIN(EditorStyleTest)
#include "editor_style.moc"
