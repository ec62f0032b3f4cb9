#pragma once

#include "print/preview/cups/libcups.h"
#include "print/preview/printsystem.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// The options a PPD file describes, in its order, with the captions in the user's language where the
// file carries translations for it. nullopt when the file cannot be read as a PPD.
std::optional<QList<PrinterOption>> readPpdOptions(const QString &ppdPath);

// The options of a CUPS queue, from the PPD its scheduler holds, each with the destination's saved
// choice as its default (an instance's options, or the user's for the queue, as lpoptions keeps them);
// none for a queue without a PPD. nullopt when the PPD cannot be read. destination: the queue or an
// instance of it, nullptr when the scheduler does not know it.
std::optional<QList<PrinterOption>> readQueueOptions(const Libcups &cups, const QByteArray &queue,
                                                     const cups_dest_t *destination);
