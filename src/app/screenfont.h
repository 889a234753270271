#pragma once

// The windows are laid out for DejaVu Sans, the face the desktop's "Sans
// Serif" used to be. With fonts for every script installed the desktop may
// pick another face whose taller lines would not fit the layout, so the
// program names its face and leaves only the letters DejaVu Sans lacks
// (Arabic ligatures, Devanagari, Chinese, Japanese, ...) to the fallback fonts.
void useScreenFont();
