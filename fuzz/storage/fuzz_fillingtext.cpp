#include "common/exception.h"
#include "common/regionalsettings.h"
#include "common/windows1250.h"
#include "form/declaration.h"
#include "fuzz/storage/loadchecks.h"
#include "storage/fillingformat.h"

#include <cstddef>
#include <cstdint>

// The text that follows decryption, at full speed: the load path's own target spends nearly all of its
// time deriving the key. The input is the plaintext's bytes in the code page. What a load gives back
// changes only what a saved filling holds, and saved again and loaded into the declaration as it
// starts, it gives back every value the save wrote on one line (a line break inside a value, which no
// field of the window keeps, is saved as lines of their own).

namespace {

const Declaration start;

bool reloadsWhatItSaves(const Declaration &loaded)
{
    const QStringList lines = fillingformat::plaintextLines(loaded);
    const Declaration reloaded = fillingformat::loadedDeclaration(lines.mid(1), start);
    for (const CatalogueRow &row : catalogue()) {
        if (row.field == Field::None || !fillingformat::isSavedKind(row.kind))
            continue;
        const FieldValue &value = loaded.value(row.field);
        const QString text = fillingformat::valueText(row.kind, value);
        if (text.isEmpty() || text.contains(u'\r') || text.contains(u'\n'))
            continue;
        const FieldValue &initial = start.value(row.field);
        if (loadchecks::withOwnMemberFrom(row, initial, value)
            != loadchecks::withOwnMemberFrom(row, initial, reloaded.value(row.field)))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool regionalSet = [] {
        RegionalSettings settings;
        settings.shortDateFormat = QStringLiteral("yyyy.MM.dd.");
        Regional::instance().setSettings(settings);
        return true;
    }();
    (void)regionalSet;
    const QStringList lines =
        fillingformat::splitLines(windows1250::decode(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size))));
    Declaration loaded;
    try {
        loaded = fillingformat::loadedDeclaration(lines, start);
    } catch (const Exception &failure) {
        loadchecks::checkFailure(failure);
        return 0;
    }
    if (!loadchecks::changesOnlySavedValues(start, loaded) || !reloadsWhatItSaves(loaded))
        __builtin_trap();
    loadchecks::recomputeAndApplyRules(loaded);
    return 0;
}
