#pragma once

// What the user chose when the program was about to end with input that was not saved.
enum class ExitChoice { Save, EndWithoutSaving, Stay };

// Asks whether to save the declaration before the program ends: "Mentés" (also Enter), "Kilépés mentés
// nélkül", or "Mégsem" (also Escape and the close box), which keeps the program open.
ExitChoice askToSaveBeforeExit();
