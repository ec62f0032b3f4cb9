#pragma once

class QDialog;
class QDialogButtonBox;

// The "OK" (default) and "Mégsem" buttons of a dialog, named OkB and CancelB, accepting and rejecting it.
QDialogButtonBox *createOkCancelButtons(QDialog *dialog);
