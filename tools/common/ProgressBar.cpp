/*
 * Draws a 40-cell bar that each change of percentage rewrites in place after a carriage return;
 * finish, or else the destructor, ends its line.
 */
#include "ProgressBar.h"

ProgressBar::ProgressBar (std::ostream& stream, juce::String labelText)
    : out (stream),
      label (std::move (labelText))
{
}

ProgressBar::~ProgressBar()
{
    if (lastPercent >= 0 && ! finished)
        out << '\n'
            << std::flush;
}

void ProgressBar::update (double fraction)
{
    // Truncates: 0.999 shows 99% until finish forces 100%.
    const int percent = juce::jlimit (0, 100, (int) (fraction * 100.0));

    if (percent == lastPercent)
        return;

    lastPercent = percent;
    constexpr int width = 40;
    // At 37%, 37 * 40 / 100 = 14 cells are filled.
    const int filled = percent * width / 100;
    out << '\r' << label << " [" << std::string ((size_t) filled, '#')
        << std::string ((size_t) (width - filled), '.') << "] " << percent << "%" << std::flush;
}

void ProgressBar::finish()
{
    update (1.0);
    out << '\n'
        << std::flush;
    finished = true;
}
