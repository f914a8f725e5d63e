#pragma once
// Fills a list output layout of the Tsr folder from datasets with the program's values: the
// user, the dates, the report heading of the open database, the settings of the layout
// language, and its questions through the program's messages.
#include "TextLayout.h"

class TDDSet;
class TFSDM;

namespace ListLayoutFill {

// Throws InputFailure when the layout cannot be read ("... Form Dosyasi Bulunamadi").
FilledLayout Run(TFSDM& sdm, const QString& path, TDDSet& master, TDDSet& detail);

} // namespace ListLayoutFill
