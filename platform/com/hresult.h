#pragma once
// HRESULT and the codes the automation servers, their clients and this layer use.
#include <cstdint>

namespace korvel::com {

using HRESULT = int32_t;

constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
constexpr bool FAILED(HRESULT hr) { return hr < 0; }
constexpr HRESULT make_hresult(uint32_t code) { return static_cast<HRESULT>(code); }

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_UNEXPECTED = make_hresult(0x8000FFFF);
constexpr HRESULT E_NOTIMPL = make_hresult(0x80004001);
constexpr HRESULT E_NOINTERFACE = make_hresult(0x80004002);
constexpr HRESULT E_POINTER = make_hresult(0x80004003);
constexpr HRESULT E_FAIL = make_hresult(0x80004005);
constexpr HRESULT E_ACCESSDENIED = make_hresult(0x80070005);
constexpr HRESULT E_OUTOFMEMORY = make_hresult(0x8007000E);
constexpr HRESULT E_INVALIDARG = make_hresult(0x80070057);
constexpr HRESULT SELFREG_E_CLASS = make_hresult(0x80040201);
constexpr HRESULT E_DISK_FULL = make_hresult(0x80070070);       // HRESULT of ERROR_DISK_FULL
constexpr HRESULT STG_E_WRITEFAULT = make_hresult(0x8003001D);  // a file could not be written

constexpr HRESULT DISP_E_UNKNOWNINTERFACE = make_hresult(0x80020001);
constexpr HRESULT DISP_E_MEMBERNOTFOUND = make_hresult(0x80020003);
constexpr HRESULT DISP_E_PARAMNOTFOUND = make_hresult(0x80020004);
constexpr HRESULT DISP_E_TYPEMISMATCH = make_hresult(0x80020005);
constexpr HRESULT DISP_E_UNKNOWNNAME = make_hresult(0x80020006);
constexpr HRESULT DISP_E_BADVARTYPE = make_hresult(0x80020008);
constexpr HRESULT DISP_E_EXCEPTION = make_hresult(0x80020009);
constexpr HRESULT DISP_E_OVERFLOW = make_hresult(0x8002000A);
constexpr HRESULT DISP_E_BADPARAMCOUNT = make_hresult(0x8002000E);
constexpr HRESULT TYPE_E_REGISTRYACCESS = make_hresult(0x8002801C);

constexpr HRESULT CLASS_E_NOAGGREGATION = make_hresult(0x80040110);
constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = make_hresult(0x80040111);
constexpr HRESULT REGDB_E_READREGDB = make_hresult(0x80040150);  // the registry store cannot be read
constexpr HRESULT REGDB_E_CLASSNOTREG = make_hresult(0x80040154);
constexpr HRESULT CONNECT_E_NOCONNECTION = make_hresult(0x80040200);
constexpr HRESULT CONNECT_E_ADVISELIMIT = make_hresult(0x80040201);
constexpr HRESULT CO_E_CLASSSTRING = make_hresult(0x800401F3);
constexpr HRESULT CO_E_ERRORINDLL = make_hresult(0x800401F9);
constexpr HRESULT CO_E_SERVER_EXEC_FAILURE = make_hresult(0x80080005);
constexpr HRESULT CO_E_SERVER_STOPPING = make_hresult(0x80080008);  // the server is ending: start it again
constexpr HRESULT CO_E_DLLNOTFOUND = make_hresult(0x8007007E);  // ERROR_MOD_NOT_FOUND: the library did not load
constexpr HRESULT RPC_E_DISCONNECTED = make_hresult(0x80010108);
constexpr HRESULT RPC_E_CALL_FAILED = make_hresult(0x800706BE);  // the server ended during the call
constexpr HRESULT RPC_E_TIMEOUT = make_hresult(0x8001011F);      // no answer by the caller's deadline
constexpr HRESULT RPC_E_CALL_CANCELED = make_hresult(0x80010002);  // the caller's stop request ended the wait

}  // namespace korvel::com
