#pragma once

class QWidget;

// Puts a top-level window in the middle of the screen it is on (the primary screen before
// it is first shown).
void CenterOnScreen(QWidget* window);
