#pragma once

#include <QString>

namespace ui {

// A summary of one column: in the footer, in the group rows, or in the
// group footers (a row after each group's rows).
struct GridSummary {
    enum class Kind { Sum, Count, Min, Max, Average };
    enum class Place { Footer, Group, GroupFooter };

    QString field;
    Kind kind = Kind::Sum;
    QString format; // display format, e.g. "### ### ###" or "Össz. tétel: 0"
    Place place = Place::Footer;
};

} // namespace ui
