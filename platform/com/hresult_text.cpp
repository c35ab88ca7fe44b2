/*
 * Gives names and English texts for HRESULTs, for messages and logs. The three public functions
 * share one linear search over a constant table and differ in how they report a code that has no
 * row: the two view functions return an empty view, while the describing one falls back to the
 * bare hexadecimal number. Nothing here changes at run time, so calls from several threads need no
 * lock.
 */
#include "platform/com/hresult_text.h"

#include <array>
#include <cstdio>

namespace korvel::com {

namespace {

// The views refer to string literals, so what the lookups return stays valid for the life of the
// program.
struct HresultRow {
    HRESULT code;
    std::string_view name;
    std::string_view text;
};

// A new code in hresult.h needs a row here to get a name and text. The name is free text and may
// differ from the constant, as E_DISK_FULL shows with "ERROR_DISK_FULL".
constexpr std::array kRows{
    HresultRow{S_OK, "S_OK", "Success"},
    HresultRow{S_FALSE, "S_FALSE", "Success (false)"},
    HresultRow{E_UNEXPECTED, "E_UNEXPECTED", "Catastrophic failure"},
    HresultRow{E_NOTIMPL, "E_NOTIMPL", "Not implemented"},
    HresultRow{E_NOINTERFACE, "E_NOINTERFACE", "No such interface supported"},
    HresultRow{E_POINTER, "E_POINTER", "Invalid pointer"},
    HresultRow{E_FAIL, "E_FAIL", "Unspecified error"},
    HresultRow{E_ACCESSDENIED, "E_ACCESSDENIED", "Access is denied"},
    HresultRow{E_OUTOFMEMORY, "E_OUTOFMEMORY", "Not enough memory"},
    HresultRow{E_INVALIDARG, "E_INVALIDARG", "The parameter is incorrect"},
    HresultRow{SELFREG_E_CLASS, "SELFREG_E_CLASS", "The classes could not be registered"},
    HresultRow{E_DISK_FULL, "ERROR_DISK_FULL", "There is not enough space on the disk"},
    HresultRow{STG_E_WRITEFAULT, "STG_E_WRITEFAULT", "A disk error occurred during a write operation"},
    HresultRow{DISP_E_UNKNOWNINTERFACE, "DISP_E_UNKNOWNINTERFACE", "Unknown interface"},
    HresultRow{DISP_E_MEMBERNOTFOUND, "DISP_E_MEMBERNOTFOUND", "Member not found"},
    HresultRow{DISP_E_PARAMNOTFOUND, "DISP_E_PARAMNOTFOUND", "Parameter not found"},
    HresultRow{DISP_E_TYPEMISMATCH, "DISP_E_TYPEMISMATCH", "Type mismatch"},
    HresultRow{DISP_E_UNKNOWNNAME, "DISP_E_UNKNOWNNAME", "Unknown name"},
    HresultRow{DISP_E_BADVARTYPE, "DISP_E_BADVARTYPE", "Bad variable type"},
    HresultRow{DISP_E_EXCEPTION, "DISP_E_EXCEPTION", "Exception occurred"},
    HresultRow{DISP_E_OVERFLOW, "DISP_E_OVERFLOW", "Out of present range"},
    HresultRow{DISP_E_BADPARAMCOUNT, "DISP_E_BADPARAMCOUNT", "Invalid number of parameters"},
    HresultRow{TYPE_E_REGISTRYACCESS, "TYPE_E_REGISTRYACCESS", "Error accessing the registry"},
    HresultRow{CLASS_E_NOAGGREGATION, "CLASS_E_NOAGGREGATION", "Class does not support aggregation"},
    HresultRow{CLASS_E_CLASSNOTAVAILABLE, "CLASS_E_CLASSNOTAVAILABLE", "Class not available from this library"},
    HresultRow{REGDB_E_READREGDB, "REGDB_E_READREGDB", "Could not read key from registry"},
    HresultRow{REGDB_E_CLASSNOTREG, "REGDB_E_CLASSNOTREG", "Class not registered"},
    HresultRow{CONNECT_E_NOCONNECTION, "CONNECT_E_NOCONNECTION", "No connection"},
    HresultRow{CONNECT_E_ADVISELIMIT, "CONNECT_E_ADVISELIMIT", "Too many connections"},
    HresultRow{CO_E_CLASSSTRING, "CO_E_CLASSSTRING", "Invalid class string"},
    HresultRow{CO_E_ERRORINDLL, "CO_E_ERRORINDLL", "Error in the library file"},
    HresultRow{CO_E_SERVER_EXEC_FAILURE, "CO_E_SERVER_EXEC_FAILURE", "Server execution failed"},
    HresultRow{CO_E_SERVER_STOPPING, "CO_E_SERVER_STOPPING", "The server is stopping"},
    HresultRow{CO_E_DLLNOTFOUND, "CO_E_DLLNOTFOUND", "The library could not be loaded"},
    HresultRow{RPC_E_DISCONNECTED, "RPC_E_DISCONNECTED", "The object has disconnected from its clients"},
    HresultRow{RPC_E_CALL_FAILED, "RPC_E_CALL_FAILED", "The remote procedure call failed"},
    HresultRow{RPC_E_TIMEOUT, "RPC_E_TIMEOUT", "This operation returned because the timeout period expired"},
    HresultRow{RPC_E_CALL_CANCELED, "RPC_E_CALL_CANCELED", "The call was cancelled"},
};

// The first matching row wins, so table order matters where two constants share a value:
// SELFREG_E_CLASS and CONNECT_E_ADVISELIMIT are both 0x80040201, and that code gives the
// SELFREG_E_CLASS row. The returned pointer is null for a code without a row.
const HresultRow* row_of(HRESULT hr) {
    for (const HresultRow& row : kRows)
        if (row.code == hr) return &row;
    return nullptr;
}

}  // namespace

std::string_view hresult_name(HRESULT hr) {
    const HresultRow* row = row_of(hr);
    // The empty view has a null data(), so callers should test empty() and not pass data() on as a
    // C string.
    return row ? row->name : std::string_view();
}

std::string_view hresult_text(HRESULT hr) {
    const HresultRow* row = row_of(hr);
    return row ? row->text : std::string_view();
}

std::string describe_hresult(HRESULT hr) {
    // "0x", eight digits and the terminating NUL make 11.
    char hex[11];
    // %X takes an unsigned value, and failure codes are negative as int32_t; the cast keeps the
    // bits, so E_FAIL prints as 0x80004005.
    std::snprintf(hex, sizeof hex, "0x%08X", static_cast<unsigned>(hr));
    const HresultRow* row = row_of(hr);
    if (!row) return hex;
    // E_FAIL becomes "0x80004005 E_FAIL (Unspecified error)". The views are copied into strings
    // first because + does not join a std::string and a string_view in C++20.
    return std::string(hex) + " " + std::string(row->name) + " (" + std::string(row->text) + ")";
}

}  // namespace korvel::com
