#pragma once
// camTech.slo with cam1Tech.vlo, cam2Tech.vlo and cam3Tech.vlo: the research
// jumper, which completes topics at game start by tech level and base setting
// (by each topic's auto-research level) and enables the starting research.

#include <cstdint>
#include <string>
#include <vector>

#include "compile/StatsWriter.h"

namespace qlmw {

class ResearchJumperWriter : public StatsWriter {
 public:
  // The script's arrays hold this many entries; further ones go to Topics2.
  static constexpr int kArraySize = 250;

  std::string_view StepText() const override { return "CompileWDG: AutoComplete Script"; }
  std::string_view Label() const override { return "AutoComplete script"; }
  std::vector<std::string> OwnedFiles() const override {
    return {"camTech.slo", "cam1Tech.vlo", "cam2Tech.vlo", "cam3Tech.vlo"};
  }
  // Writes the four files when the project customises a topic and a topic
  // (listed or not) has an auto-research level or is starting research, and
  // sets out.AutoCompleteMask (see Mask). Fails,
  // naming the topic, when a written topic's ID holds a double quote, CR or LF.
  CompileError Write(const CompileInput& input, CompileProgress& progress, StatsOutput& out) const override;

  struct Topic {
    std::string id;
    std::string name;
    int level = 0;          // auto-research level 1..5, 0 none
    bool starting = false;  // enabled without prerequisites
  };
  // The topics that take part, in data-set order: not excluded, a real ID,
  // and a level or the starting mark.
  static std::vector<Topic> Collect(const FamilyTable& topics);

  // The values file of a tech level (1, 2 or 3): in cam1Tech.vlo the topics
  // of levels 5 to 3, in cam2Tech.vlo 5 to 2, in cam3Tech.vlo all levels.
  // hasEntries tells whether it names any topic.
  static std::string Values(const std::vector<Topic>& topics, int tech, bool* hasEntries = nullptr);
  static std::string Script(const std::vector<Topic>& topics);  // camTech.slo

  // Bit 2^(T-1) when camTTech.vlo names any topic (the WRF lists pack
  // exactly those files), and 256 when there is starting research.
  static std::uint16_t Mask(const std::vector<Topic>& topics);
};

}  // namespace qlmw
