#pragma once
// The small progress window: "Loading QLMW...." at start-up and the
// "WDG Compilation Checklist" during a compile. Text is printed line by
// line and the window grows downwards so every line stays visible.

#include <QStringList>
#include <QWidget>
#include <string_view>

namespace qlmw {

class FormMisc : public QWidget {
  Q_OBJECT

 public:
  explicit FormMisc(const QString& caption = QStringLiteral("Loading QLMW...."),
                    QWidget* parent = nullptr);

  // Prints Windows-1252 text at the print position without ending the line;
  // CRLF (or LF) in the text ends it. Grows the window first when the text
  // would pass the bottom edge.
  void DrawText(std::string_view text);
  // Empties the window and puts the print position back at the top.
  void Clear();

  // The lines printed so far (the last one possibly unfinished).
  const QStringList& Lines() const { return lines_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int LineHeight() const;
  QStringList lines_;
};

}  // namespace qlmw
