#pragma once
// The questions, notes and status texts of the warheads chart and terrain
// table editors.

#include <string_view>

#include "editors/FamilyQuestions.h"

namespace qlmw {

struct TableEditorTexts {
  static Question ResetWarheads() {
    return {"Reset the entire warheads chart?  (Other data in this project will remain intact)", "Confirmation",
            PromptButtons::YesNo, PromptIcon::Question, PromptAnswer::No};
  }
  static Question ResetTerrain() {
    return {"Reset the entire terrain table?  (Other data in this project will remain intact)", "Confirmation",
            PromptButtons::YesNo, PromptIcon::Question, PromptAnswer::No};
  }
  static Question TerrainNote() {
    return {"Terrain types are shown here according to their Edit World colors.\r\n\r\n"
            "When viewing a propulsion on the Design Window, the following categories are displayed:\r\n\r\n"
            "\"Road\"            -- Pink Rock\r\n"
            "\"Off-Road\"      -- Sand\r\n"
            "\"Water\"           -- Water\r\n"
            "\"Air\" (VTOLs)   -- Pink Rock",
            "Note", PromptButtons::Ok, PromptIcon::Information, PromptAnswer::Ok};
  }
  static constexpr std::string_view kWarheadsReset = "1|Reset the warheads chart to default values";
  static constexpr std::string_view kTerrainReset = "1|Reset the terrain table to default values";
  static constexpr std::string_view kWarheadsExported = "1|Exported warheads data to disk";
  // The chart export writes plain text or a project file holding only the chart.
  static constexpr std::string_view kExportFilter = "Warheads Chart Text (*.txt)|*.txt|QLMW Binary Data (*.wew)|*.wew";
};

}  // namespace qlmw
