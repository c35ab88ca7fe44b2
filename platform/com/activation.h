#pragma once
// Creating objects by CLSID or ProgID from the registration in HKEY_CLASSES_ROOT: in process
// through InprocServer32, or from a local server through LocalServer32, started with
// "-Embedding" when no process owns its bus name.
#include <string_view>

#include "platform/com/dispatch.h"

namespace korvel::com {

constexpr uint32_t CLSCTX_INPROC_SERVER = 0x1;
constexpr uint32_t CLSCTX_INPROC_HANDLER = 0x2;
constexpr uint32_t CLSCTX_LOCAL_SERVER = 0x4;
constexpr uint32_t CLSCTX_REMOTE_SERVER = 0x10;
constexpr uint32_t CLSCTX_ALL = CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER;

HRESULT CLSIDFromString(std::string_view text, CLSID& clsid);   // braced text
HRESULT CLSIDFromProgID(std::string_view prog_id, CLSID& clsid);  // follows CurVer of a version-independent ProgID
HRESULT CoCreateInstance(const CLSID& clsid, IUnknown* outer, uint32_t context, const IID& iid, void** out);

// The object of a class given by ProgID or braced CLSID, as its IDispatch.
HRESULT create_object(std::string_view prog_id_or_clsid, ComPtr<IDispatch>& out);

}  // namespace korvel::com
