#pragma once
// Small data sets and fakes shared by the model tests.

#include <string>
#include <vector>

#include "base/Interfaces.h"
#include "model/AutosaveArm.h"
#include "model/DataSet.h"
#include "model/ItemOps.h"

namespace qlmw::testdata {

// A record of the family with the given ID, name and first parameter.
inline ItemRecord Rec(int family, std::string id, std::int32_t p1 = 0) {
  ItemRecord r = NewRecord(family);
  r.Name = "Name of " + id;
  r.ID = std::move(id);
  r.SetParm(1, p1);
  return r;
}

// A default data set with the given IDs per family (index lists empty).
inline DataSet MakeDefaults(int family, const std::vector<std::string>& ids) {
  DataSet d;
  int n = 0;
  for (const auto& id : ids) d.Table(family).Items.push_back(Rec(family, id, ++n * 10));
  return d;
}

struct FakeClock : Clock {
  int now = 0;
  int SecondsSinceMidnight() override { return now; }
  std::int64_t MonotonicMs() override { return now * 1000LL; }
  std::string DateTimeText() override { return "01/01/2026 00:00:00"; }
};

struct FakePrompter : Prompter {
  PromptAnswer answer = PromptAnswer::No;
  int asked = 0;
  std::string lastText;
  std::string lastTitle;
  PromptButtons lastButtons = PromptButtons::Ok;
  PromptIcon lastIcon = PromptIcon::None;
  PromptAnswer lastDefault = PromptAnswer::Ok;
  PromptAnswer Ask(std::string_view text, std::string_view title, PromptButtons b, PromptIcon i,
                   PromptAnswer d) override {
    ++asked;
    lastText = std::string(text);
    lastTitle = std::string(title);
    lastButtons = b;
    lastIcon = i;
    lastDefault = d;
    return answer;
  }
};

struct FakeAutosave : AutosaveArm {
  bool running = false;
  double left = 0;
  double delay = 300;
  int starts = 0;
  bool IsRunning() const override { return running; }
  double SecondsLeft() const override { return left; }
  double ConfiguredDelay() const override { return delay; }
  void Start(double s) override {
    running = true;
    left = s;
    ++starts;
  }
  void SetSecondsLeft(double s) override { left = s; }
};

}  // namespace qlmw::testdata
