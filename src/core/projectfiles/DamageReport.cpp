/*
 * Runs a full salvage read of project bytes only to collect its per-section notes, then summarises
 * those notes; the project it reads into is thrown away.
 */
#include "projectfiles/DamageReport.h"

#include "base/Log.h"

namespace qlmw {
namespace {

// Answers every question of a check read: go on.
struct GoOnPrompter : Prompter {
  // Ok-style prompts get Ok and every other prompt gets Yes, so the read never stops to ask.
  PromptAnswer Ask(std::string_view, std::string_view, PromptButtons buttons, PromptIcon, PromptAnswer) override {
    return buttons == PromptButtons::Ok || buttons == PromptButtons::OkCancel ? PromptAnswer::Ok : PromptAnswer::Yes;
  }
};

}  // namespace

std::vector<SectionNote> CheckProjectSections(std::string_view bytes, std::string_view name) {
  // The log sink is swapped out for the read, and the previous sink is restored before returning,
  // so the check adds nothing to the log.
  LogSink* previous = SetLogSink(nullptr);
  GoOnPrompter prompter;
  StandardAccess none;
  ReadOptions options;
  options.salvage = true;
  options.noteEverySection = true;
  ReadOutcome outcome;
  Project project;
  ReadProjectBytes(bytes, std::string(name), project, none, prompter, options, &outcome);
  SetLogSink(previous);
  return std::move(outcome.notes);
}

bool NoteIsDamage(const SectionNote& n) {
  return n.fate == SectionFate::Failed || n.fate == SectionFate::Damaged || n.fate == SectionFate::NotRead;
}

std::string DamageSummary(const std::vector<SectionNote>& notes, std::size_t fileSize) {
  const SectionNote* first = nullptr;
  int damaged = 0;
  int sections = 0;
  for (const SectionNote& n : notes) {
    // Damaged byte stretches are not sections, so they are left out of the section count, while
    // failed and unread sections stay in it.
    if (n.fate != SectionFate::Damaged) ++sections;
    if (!NoteIsDamage(n)) continue;
    ++damaged;
    if (first == nullptr) first = &n;
  }
  if (first == nullptr) {
    return "No damage: " + std::to_string(sections) + (sections == 1 ? " section ends" : " sections end") +
           " with the file at offset " + std::to_string(fileSize) + ".";
  }
  int after = 0;
  // For notes at 0 read, 100 failed, 200 not read and 300 read, damaged is 2 and after is 1: only
  // the note at 300 lies past the first damage without being damage itself.
  for (const SectionNote& n : notes) after += n.offset > first->offset && !NoteIsDamage(n) ? 1 : 0;
  const std::string what = first->fate == SectionFate::Damaged ? first->detail : first->tag + " " + first->detail;
  return "First damaged offset: " + std::to_string(first->offset) + " (" + what + "). " + std::to_string(damaged) +
         (damaged == 1 ? " part" : " parts") + " of the file cannot be loaded; " + std::to_string(after) +
         (after == 1 ? " intact section follows" : " intact sections follow") +
         " the first damage, which a salvage load keeps.";
}

}  // namespace qlmw
