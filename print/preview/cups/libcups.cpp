/*
 * Opens the CUPS library at run time, looks up by name each function the print code calls and
 * hands them out as one Libcups table. libcups() loads it on its first call; the static local is
 * initialised once even with several threads. A failed load is remembered, so later calls return
 * nullptr without trying again.
 */
#include "print/preview/cups/libcups.h"

#include <dlfcn.h>

#include <optional>

namespace {

// Casts dlsym's void pointer to the function pointer type; a name the library does not export
// leaves the function null and returns false.
template<typename Function>
bool resolve(void *library, const char *name, Function &function)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

std::optional<Libcups> load()
{
    // Kept loaded for the rest of the program, like a linked library.
    void *library = dlopen(LibcupsFileName, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return std::nullopt;
    // Value-initialised, so every pointer that is not found stays null.
    Libcups functions{};
    // All of these are required: the chain stops at the first missing name, and the whole library
    // then counts as unavailable.
    const bool resolved = resolve(library, "cupsGetDests2", functions.cupsGetDests2)
                          && resolve(library, "cupsFreeDests", functions.cupsFreeDests)
                          && resolve(library, "cupsGetOption", functions.cupsGetOption)
                          && resolve(library, "cupsGetNamedDest", functions.cupsGetNamedDest)
                          && resolve(library, "cupsCopyDestInfo", functions.cupsCopyDestInfo)
                          && resolve(library, "cupsFreeDestInfo", functions.cupsFreeDestInfo)
                          && resolve(library, "cupsCreateJob", functions.cupsCreateJob)
                          && resolve(library, "cupsStartDocument", functions.cupsStartDocument)
                          && resolve(library, "cupsWriteRequestData", functions.cupsWriteRequestData)
                          && resolve(library, "cupsFinishDocument", functions.cupsFinishDocument)
                          && resolve(library, "cupsCancelJob2", functions.cupsCancelJob2)
                          && resolve(library, "cupsGetFd", functions.cupsGetFd)
                          && resolve(library, "ppdOpenFd", functions.ppdOpenFd)
                          && resolve(library, "ppdOpenFile", functions.ppdOpenFile)
                          && resolve(library, "ppdLocalize", functions.ppdLocalize)
                          && resolve(library, "ppdMarkDefaults", functions.ppdMarkDefaults)
                          && resolve(library, "cupsMarkOptions", functions.cupsMarkOptions)
                          && resolve(library, "ppdFindMarkedChoice", functions.ppdFindMarkedChoice)
                          && resolve(library, "ppdClose", functions.ppdClose)
                          && resolve(library, "cupsLastError", functions.cupsLastError)
                          && resolve(library, "cupsLastErrorString", functions.cupsLastErrorString)
                          && resolve(library, "cupsSetPasswordCB2", functions.cupsSetPasswordCB2)
                          && resolve(library, "cupsUser", functions.cupsUser)
                          && resolve(library, "cupsSetUser", functions.cupsSetUser)
                          && resolve(library, "httpGetHostname", functions.httpGetHostname)
                          && resolve(library, "httpSetTimeout", functions.httpSetTimeout);
    if (!resolved)
        return std::nullopt;
    // _cupsConnect is optional and its result is ignored; when it is missing, connectDefault stays
    // null, which callers check before connecting.
    resolve(library, "_cupsConnect", functions.connectDefault);
    return functions;
}

} // namespace

const Libcups *libcups()
{
    static const std::optional<Libcups> loaded = load();
    // A pointer into the static, valid for the rest of the program.
    return loaded ? &*loaded : nullptr;
}
