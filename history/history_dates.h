#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/clock.h"

namespace drawmark {

// How the dates of the form 05/11/2025 name day and month.
enum class DayMonthOrder { Undecided, DayFirst, MonthFirst };

// The dates of one column. Each is read in one of the forms 2025-11-05, 2025/11/05,
// 05/11/2025 or 11/05/2025, 05.11.2025 (day first), and 5-Nov-2025; a time after the date
// is ignored.
struct DateColumn {
    std::vector<std::optional<CalendarDate>> days;  // one per text; none where faulted
    std::vector<std::string> faults;                // one per text; empty where read
    std::string columnFault;                        // set when day and month cannot be told
};

// Reads the texts as one column. Whether 05/11/2025 puts the day or the month first is
// decided from the whole column: a date whose first part is above 12 puts the day first,
// one whose second part is, the month. With no such date in the column and the order not
// given, these dates are refused.
DateColumn ReadDateColumn(const std::vector<std::string_view>& texts, DayMonthOrder given);

}  // namespace drawmark
