#pragma once
// The output type of the list output while the program runs: 0 the report text window,
// 1 the second screen, 2 a spreadsheet, 3 a text file, 4 the layout in the text editor,
// 5 the designed layout or XML, 9 a character printer. Read at start from the workstation's
// setting; the chooser changes it until the program ends, never writing it back.
#include <QString>

class SettingsStore;

namespace ListOutputType {

constexpr int TextWindow = 0;
constexpr int SecondScreen = 1;
constexpr int Spreadsheet = 2;
constexpr int TextFile = 3;
constexpr int ShowLayout = 4;
constexpr int DesignedOrXml = 5;
constexpr int CharacterPrinter = 9;

// The setting's value; a text that is not a number gives 0.
int FromSetting(SettingsStore& settings);

} // namespace ListOutputType
