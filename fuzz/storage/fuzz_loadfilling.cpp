#include "common/exception.h"
#include "common/regionalsettings.h"
#include "common/windows1250.h"
#include "form/catalogue.h"
#include "form/declaration.h"
#include "form/taxcomputation.h"
#include "storage/cipher/lbrijndael.h"
#include "storage/fillingformat.h"
#include "storage/savedfilling.h"
#include "fuzz/storage/loadchecks.h"

#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <optional>

// The whole load path on hostile files: file bytes, Base64, cipher, lines, values, the declaration as
// the window starts, and then the recomputation and the two field rules that the window runs over what
// was loaded. A load may only succeed or raise a failure with a message that quotes no more than a
// shortened value. What it gives back changes only the values that a saved filling holds, each only in
// the member its kind uses and with a value that kind can hold.
//
// The first input byte chooses how the rest is used. Bit 0 clear: the rest is the file's content.
// Bit 0 set: the rest is a plaintext, enciphered under the password as a save would, and the Base64 text
// cut by bits 3 to 7 characters at its end, so that the fuzzer reaches the lines past the marker line.
// Bits 1 and 2 choose the short date format.

namespace {

const QString password = QStringLiteral("titok");

const QStringList dateFormats{QStringLiteral("yyyy.MM.dd."), QStringLiteral("M/d/yy"), QStringLiteral("dd.MM.yy"),
                              QStringLiteral("d MMMM 'yy'''yy")};

QByteArray fileContent(const uint8_t *data, size_t size)
{
    const QByteArray rest(reinterpret_cast<const char *>(data) + 1, qsizetype(size) - 1);
    if ((data[0] & 1) == 0)
        return rest;
    static const TLbRijndael cipher = [] {
        TLbRijndael keyed;
        keyed.DeriveKey(password);
        return keyed;
    }();
    QByteArray encrypted = cipher.EncryptText(windows1250::decode(rest)).toLatin1();
    encrypted.chop(data[0] >> 3);
    return encrypted;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    RegionalSettings settings;
    settings.shortDateFormat = dateFormats.at((data[0] >> 1) & 3);
    Regional::instance().setSettings(settings);

    static const Declaration current;
    TLbRijndael cipher;
    std::optional<Declaration> loaded;
    try {
        loaded = loadFileContent(cipher, password, fileContent(data, size), current);
    } catch (const Exception &failure) {
        loadchecks::checkFailure(failure);
        return 0;
    }
    if (!loaded)
        return 0;
    if (!loadchecks::changesOnlySavedValues(current, *loaded))
        __builtin_trap();
    loadchecks::recomputeAndApplyRules(*loaded);
    return 0;
}
