#pragma once

class PageDrawer;
class QWidget;

// Shows the prepared pages in the modal, maximized preview window and returns when the user closed it.
// Its printing is kept for the rest of the run, so that a printer or an option chosen for one print
// stays chosen for the next.
void ShowPreview(const PageDrawer &pages, QWidget *parent);
