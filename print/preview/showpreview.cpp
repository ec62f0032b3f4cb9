/*
 * Opens the modal preview over the prepared pages, maximized, with printers and services from one
 * shared printing object.
 */
#include "print/preview/showpreview.h"

#include "print/preview/platformprinting.h"
#include "print/preview/previewform.h"

void ShowPreview(const PageDrawer &pages, QWidget *parent)
{
    // Static, so printer and option choices from one preview carry into later ones.
    static PlatformPrinting printing;
    TfrxPreviewForm form(pages, printing.printers(), printing.services(), parent);
    form.setWindowState(form.windowState() | Qt::WindowMaximized);
    form.exec();
}
