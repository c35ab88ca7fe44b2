#pragma once
// Dates of the legacy drivers: days since 30 December 1899, the time as the fraction (the COM
// DATE), and the printers' date texts.
#include <string>

namespace korvel::legacy {

struct DateParts {
    int year, month, day, hour, minute, second;
};

// Whether `date` falls within the years 100 to 9999, the range of a COM DATE.
bool is_calendar_date(double date);
// Raise std::invalid_argument for a date or a time that the calendar does not have.
double EncodeDate(int year, int month, int day);
double EncodeTime(int hour, int minute, int second);
DateParts DecodeDateTime(double date);

// DDMMYY.
std::string ddmmyy(double date);
// "DD-MM-YY", a blank, "HH:MM:SS" with the process's time separator.
std::string printer_date_time(double date);
// A date in the pattern dd.mm.yyyy; raises std::invalid_argument for any other text.
double read_dotted_date(const std::string& text);
// The date of six digits DDMMYY, the year taken as 20YY.
double read_ddmmyy(const std::string& text);

}  // namespace korvel::legacy
