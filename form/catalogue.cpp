/*
 * Describes one form as a static table of component rows and answers lookups over it: by field, by
 * part, by case-insensitive name, plus helpers for a row's option captions and its kind. Each row
 * names its container by string, and each container's row comes before the rows it holds, so the
 * tree can be rebuilt by name in one pass. The field and part indexes are built lazily on first
 * use and keep pointers into the table, which stay valid for the whole run because the table is a
 * namespace-scope array. A checked entry pairs a rule with the field's name, which is its label's
 * caption without the colon. The two postcodes, whose labels both read "Irányítószám:", take
 * distinct names. Nothing here changes a row.
 */
#include "form/catalogue.h"

#include <QHash>

#include <array>

namespace {

using K = ComponentKind;
using F = FontRole;

// A computed result carries no flag of its own, only the right alignment the number edits have.
// Label29, Label23 and Label9 use it: each starts at "0" with a field, a label and a unit like an
// edit, but as a TLabel, so isField leaves them out.
constexpr unsigned computedResult = RightAligned;

// Geometry reads left, top, width and height within the container: each section header is {1, 0,
// 703, 27} inside a panel 705 wide, one pixel in from either side. Tab numbers count within each
// container. Panel1 orders its sections Panel2 (0), Panel4 (1), Panel3 (2), though Panel4's row
// comes first. In Panel4 the edits go 0 to 5 from top to bottom (y 48, 88, 128, 168, 232, 264),
// not in row order. A mask edit starts as its mask with each digit slot shown as the blank
// character: "00000000\-0\-00" gives "********-*-**", 13 characters, its maximum length.
const CatalogueRow rows[] = {
    // The window's client area.
    {.number = 1, .name = "Panel1", .kind = K::TPanel, .container = nullptr, .geometry = {16, 16, 761, 1349}, .tab = 0,
     .color = 13624810, .bevel = Bevel::Raised, .part = Part::Content},

    // Contents of Panel1.
    {.number = 2, .name = "RTFLabel7", .kind = K::TRTFLabel, .container = "Panel1", .geometry = {24, 16, 537, 105},
     .text = "BEVALLÁS A VÁLLALKOZÓK KOMMUNÁLIS ADÓJÁRÓL", .font = F::FormTitle},
    {.number = 3, .name = "Label4", .kind = K::TLabel, .container = "Panel1", .geometry = {592, 24, 138, 34},
     .text = "KRV11007", .font = F::FormNumber},
    {.number = 4, .name = "Panel4", .kind = K::TPanel, .container = "Panel1", .geometry = {24, 304, 705, 329}, .tab = 1,
     .bevel = Bevel::Lowered, .part = Part::SectionII},

    // Section II: contents of Panel4.
    {.number = 5, .name = "LMDFill2", .kind = K::TLMDFill, .container = "Panel4", .geometry = {1, 0, 703, 27},
     .text = "    II. ADÓALAP, ADÓ", .font = F::Caption, .part = Part::HeaderII},
    {.number = 6, .name = "Label20", .kind = K::TLabel, .container = "Panel4", .geometry = {26, 48, 510, 17},
     .text = "Az adózó által foglalkoztatottak korrigált átlagos statisztikai állományi létszáma:"},
    {.number = 7, .name = "Label21", .kind = K::TLabel, .container = "Panel4", .geometry = {658, 48, 12, 17}, .text = "fő"},
    {.number = 8, .name = "Label26", .kind = K::TLabel, .container = "Panel4", .geometry = {658, 88, 12, 17}, .text = "fő"},
    {.number = 9, .name = "Label24", .kind = K::TLabel, .container = "Panel4", .geometry = {658, 128, 17, 17}, .text = "Ft."},
    {.number = 10, .name = "Label27", .kind = K::TLabel, .container = "Panel4", .geometry = {658, 168, 17, 17}, .text = "Ft."},
    {.number = 11, .name = "LMDLabel2", .kind = K::TLMDLabel, .container = "Panel4", .geometry = {24, 80, 459, 36},
     .text = "Önkormányzat illetékességi területén foglalkoztatottak korrigált átlagos statisztikai állományi létszáma:",
     .flags = WordWrap},
    {.number = 12, .name = "Label28", .kind = K::TLabel, .container = "Panel4", .geometry = {26, 200, 165, 17},
     .text = "Adófizetési kötelezettség:"},
    {.number = 13, .name = "Label29", .kind = K::TLabel, .container = "Panel4", .geometry = {517, 128, 132, 18},
     .text = "0", .font = F::LabelBold, .flags = computedResult, .label = "Label5", .unit = "Label24", .field = Field::Tax},
    {.number = 14, .name = "Label31", .kind = K::TLabel, .container = "Panel4", .geometry = {26, 232, 195, 17},
     .text = "Adóelőlegre befizetett összeg:"},
    {.number = 15, .name = "Label33", .kind = K::TLabel, .container = "Panel4", .geometry = {322, 128, 33, 17}, .text = "Ft./fő"},
    {.number = 16, .name = "Label5", .kind = K::TLabel, .container = "Panel4", .geometry = {26, 128, 184, 17},
     .text = "Adóalapra jutó adó összege:"},
    {.number = 17, .name = "LMDLabel1", .kind = K::TLMDLabel, .container = "Panel4", .geometry = {24, 152, 483, 36},
     .text = "Kommunális beruházás miatt magánszemély által levonható kedvezmény összege (1995.évi XCVIII. tv. 10.§. (2) bek. alapján):",
     .flags = WordWrap},
    {.number = 18, .name = "Label10", .kind = K::TLabel, .container = "Panel4", .geometry = {658, 232, 17, 17}, .text = "Ft."},
    {.number = 19, .name = "Label14", .kind = K::TLabel, .container = "Panel4", .geometry = {26, 264, 303, 17},
     .text = "Feltöltési kötelezettség miatt befizetett összeg:"},
    {.number = 20, .name = "Label15", .kind = K::TLabel, .container = "Panel4", .geometry = {658, 264, 17, 17}, .text = "Ft."},
    {.number = 21, .name = "Label22", .kind = K::TLabel, .container = "Panel4", .geometry = {26, 296, 77, 17}, .text = "Különbözet:"},
    {.number = 22, .name = "Label23", .kind = K::TLabel, .container = "Panel4", .geometry = {517, 296, 132, 18},
     .text = "0", .font = F::LabelBold, .flags = computedResult, .label = "Label22", .unit = "Label25", .field = Field::Difference},
    {.number = 23, .name = "Label25", .kind = K::TLabel, .container = "Panel4", .geometry = {658, 296, 17, 17}, .text = "Ft."},
    {.number = 24, .name = "Label9", .kind = K::TLabel, .container = "Panel4", .geometry = {517, 200, 132, 18},
     .text = "0", .font = F::LabelBold, .flags = computedResult, .label = "Label28", .unit = "Label30", .field = Field::Liability},
    {.number = 25, .name = "Label30", .kind = K::TLabel, .container = "Panel4", .geometry = {658, 200, 17, 17}, .text = "Ft."},
    {.number = 26, .name = "PBNumEdit2", .kind = K::TPBNumEdit, .container = "Panel4", .geometry = {552, 88, 100, 21}, .tab = 1,
     .text = "0", .font = F::Window, .flags = RightAligned, .label = "LMDLabel2", .unit = "Label26", .field = Field::MunicipalHeadcount},
    {.number = 27, .name = "PBNumEdit4", .kind = K::TPBNumEdit, .container = "Panel4", .geometry = {552, 168, 100, 21}, .tab = 3,
     .text = "0", .font = F::Window, .flags = RightAligned, .label = "LMDLabel1", .unit = "Label27", .field = Field::Allowance},
    {.number = 28, .name = "PBNumEdit6", .kind = K::TPBNumEdit, .container = "Panel4", .geometry = {216, 128, 100, 21}, .tab = 2,
     .text = "2100", .font = F::Window, .flags = RightAligned | Disabled, .label = "Label5", .unit = "Label33", .field = Field::TaxRate},
    {.number = 29, .name = "PBNumEdit5", .kind = K::TPBNumEdit, .container = "Panel4", .geometry = {552, 48, 100, 21}, .tab = 0,
     .text = "0", .font = F::Window, .flags = RightAligned, .label = "Label20", .unit = "Label21", .field = Field::Headcount},
    {.number = 30, .name = "PBNumEdit1", .kind = K::TPBNumEdit, .container = "Panel4", .geometry = {552, 232, 100, 21}, .tab = 4,
     .text = "0", .font = F::Window, .flags = RightAligned, .label = "Label31", .unit = "Label10", .field = Field::Advance},
    {.number = 31, .name = "PBNumEdit7", .kind = K::TPBNumEdit, .container = "Panel4", .geometry = {552, 264, 100, 21}, .tab = 5,
     .text = "0", .font = F::Window, .flags = RightAligned, .label = "Label14", .unit = "Label15", .field = Field::TopUp},

    {.number = 32, .name = "Panel2", .kind = K::TPanel, .container = "Panel1", .geometry = {24, 88, 705, 201}, .tab = 0,
     .bevel = Bevel::Lowered, .part = Part::SectionI},

    // Section I: contents of Panel2.
    {.number = 33, .name = "LMDFill1", .kind = K::TLMDFill, .container = "Panel2", .geometry = {1, 0, 703, 27},
     .text = "    I. BEVALLÁS", .font = F::Caption, .flags = InitiallyActive, .part = Part::HeaderI},
    {.number = 34, .name = "Label13", .kind = K::TLabel, .container = "Panel2", .geometry = {34, 120, 45, 17}, .text = "Egyéb:"},
    {.number = 35, .name = "Label17", .kind = K::TLabel, .container = "Panel2", .geometry = {34, 160, 113, 17},
     .text = "Bevallott időszak:"},
    {.number = 36, .name = "Label18", .kind = K::TLabel, .container = "Panel2", .geometry = {250, 160, 39, 17}, .text = "naptól"},
    {.number = 37, .name = "Label19", .kind = K::TLabel, .container = "Panel2", .geometry = {402, 160, 35, 17}, .text = "napig"},
    {.number = 38, .name = "LMDRadioGroup7", .kind = K::TLMDRadioGroup, .container = "Panel2", .geometry = {16, 48, 673, 57},
     .tab = 0, .text = "Benyújtásának oka:", .font = F::Caption, .items = "Bevallás\nZáró bevallás\nEgyéb", .columns = 3,
     .itemIndex = 0, .field = Field::Reason},
    {.number = 39, .name = "Edit9", .kind = K::TEdit, .container = "Panel2", .geometry = {88, 116, 601, 21}, .tab = 1,
     .font = F::Window, .flags = Disabled, .label = "Label13", .field = Field::OtherReason},
    {.number = 40, .name = "DateTimePicker3", .kind = K::TDateTimePicker, .container = "Panel2", .geometry = {152, 159, 89, 20},
     .tab = 2, .font = F::Window, .year = 2010, .month = 1, .day = 1, .label = "Label17", .unit = "Label18",
     .accessibleName = "Bevallott időszak kezdete (naptól)", .field = Field::PeriodStart},
    {.number = 41, .name = "DateTimePicker4", .kind = K::TDateTimePicker, .container = "Panel2", .geometry = {304, 159, 89, 21},
     .tab = 3, .font = F::Window, .year = 2010, .month = 12, .day = 31, .label = "Label17", .unit = "Label19",
     .accessibleName = "Bevallott időszak vége (napig)", .field = Field::PeriodEnd},

    {.number = 42, .name = "Panel3", .kind = K::TPanel, .container = "Panel1", .geometry = {24, 648, 705, 681}, .tab = 2,
     .bevel = Bevel::Lowered, .part = Part::SectionIII},

    // Section III: contents of Panel3.
    {.number = 43, .name = "LMDFill3", .kind = K::TLMDFill, .container = "Panel3", .geometry = {1, 0, 703, 27},
     .text = "    III. ADÓALANY", .font = F::Caption, .flags = InitiallyActive, .part = Part::HeaderIII},
    {.number = 44, .name = "Label1", .kind = K::TLabel, .container = "Panel3", .geometry = {24, 80, 167, 17},
     .text = "Adóalany neve (cégneve):"},
    {.number = 45, .name = "Label2", .kind = K::TLabel, .container = "Panel3", .geometry = {24, 112, 102, 17}, .text = "Születési helye:"},
    {.number = 46, .name = "Label7", .kind = K::TLabel, .container = "Panel3", .geometry = {24, 144, 34, 17}, .text = "Ideje:"},
    {.number = 47, .name = "Label6", .kind = K::TLabel, .container = "Panel3", .geometry = {24, 176, 226, 17},
     .text = "Anyja születési családi és utóneve:"},
    {.number = 48, .name = "Label3", .kind = K::TLabel, .container = "Panel3", .geometry = {24, 224, 118, 17}, .text = "Adóazonosító jele:"},
    {.number = 49, .name = "Label11", .kind = K::TLabel, .container = "Panel3", .geometry = {336, 224, 74, 17}, .text = "Adószáma:"},
    {.number = 50, .name = "Label12", .kind = K::TLabel, .container = "Panel3", .geometry = {24, 256, 137, 17},
     .text = "Statisztikai számjele:"},
    {.number = 51, .name = "Label131", .kind = K::TLabel, .container = "Panel3", .geometry = {24, 296, 181, 17},
     .text = "Pénzintézeti számlaszáma:"},
    {.number = 52, .name = "Label8", .kind = K::TLabel, .container = "Panel3", .geometry = {24, 616, 89, 17}, .text = "Telefonszám:"},
    {.number = 53, .name = "Label16", .kind = K::TLabel, .container = "Panel3", .geometry = {24, 648, 82, 17}, .text = "E-mail címe:"},
    {.number = 54, .name = "Edit3", .kind = K::TEdit, .container = "Panel3", .geometry = {136, 112, 545, 21}, .tab = 2, .font = F::Window,
     .label = "Label2", .field = Field::BirthPlace},
    {.number = 55, .name = "Edit2", .kind = K::TEdit, .container = "Panel3", .geometry = {200, 80, 481, 21}, .tab = 1, .font = F::Window,
     .label = "Label1", .field = Field::TaxpayerName},
    {.number = 56, .name = "DateTimePicker6", .kind = K::TDateTimePicker, .container = "Panel3", .geometry = {136, 143, 89, 21},
     .tab = 3, .font = F::Window, .year = 2011, .month = 2, .day = 2, .label = "Label7", .field = Field::BirthDate},
    {.number = 57, .name = "Edit7", .kind = K::TEdit, .container = "Panel3", .geometry = {256, 176, 425, 21}, .tab = 4, .font = F::Window,
     .label = "Label6", .field = Field::MotherName},
    {.number = 58, .name = "LMDMaskEdit3", .kind = K::TLMDMaskEdit, .container = "Panel3", .geometry = {176, 224, 100, 21}, .tab = 5,
     .text = "**********", .font = F::Window, .mask = "0000000000", .maxLength = 10, .blankChar = '*', .label = "Label3",
     .check = {CheckRule::TaxIdentificationNumber, "Adóazonosító jele"}, .field = Field::TaxIdentificationNumber},
    {.number = 59, .name = "LMDMaskEdit2", .kind = K::TLMDMaskEdit, .container = "Panel3", .geometry = {424, 224, 145, 21}, .tab = 6,
     .text = "********-*-**", .font = F::Window, .mask = "00000000\\-0\\-00", .maxLength = 13, .blankChar = '*',
     .label = "Label11",
     .check = {CheckRule::TaxNumber, "Adószáma"}, .field = Field::TaxNumber},
    {.number = 60, .name = "LMDMaskEdit1", .kind = K::TLMDMaskEdit, .container = "Panel3", .geometry = {176, 256, 249, 21}, .tab = 7,
     .text = "********-****-***-**", .font = F::Window, .mask = "00000000\\-0000\\-000\\-00", .maxLength = 20, .blankChar = '*',
     .label = "Label12",
     .check = {CheckRule::StatisticalCode, "Statisztikai számjele"}, .field = Field::StatisticalCode},
    {.number = 61, .name = "LMDMaskEdit31", .kind = K::TLMDMaskEdit, .container = "Panel3", .geometry = {224, 296, 297, 21}, .tab = 8,
     .text = "********-********-********", .font = F::Window, .mask = "00000000\\-00000000\\-00000000", .maxLength = 26,
     .blankChar = '*', .label = "Label131",
     .check = {CheckRule::BankAccount, "Pénzintézeti számlaszáma"}, .field = Field::BankAccount},
    {.number = 62, .name = "LMDGroupBox1", .kind = K::TLMDGroupBox, .container = "Panel3", .geometry = {16, 336, 673, 121}, .tab = 9,
     .text = "Székhelye, lakóhelye", .font = F::Caption},

    // Seat or residence address: contents of LMDGroupBox1.
    {.number = 63, .name = "Label132", .kind = K::TLabel, .container = "LMDGroupBox1", .geometry = {570, 24, 87, 17}, .text = "város/község"},
    {.number = 64, .name = "Label133", .kind = K::TLabel, .container = "LMDGroupBox1", .geometry = {312, 56, 63, 17}, .text = "közterület"},
    {.number = 65, .name = "Label134", .kind = K::TLabel, .container = "LMDGroupBox1", .geometry = {557, 56, 100, 17},
     .text = "közterület jelleg"},
    {.number = 66, .name = "Label135", .kind = K::TLabel, .container = "LMDGroupBox1", .geometry = {72, 88, 61, 17}, .text = "házszám"},
    {.number = 67, .name = "Label136", .kind = K::TLabel, .container = "LMDGroupBox1", .geometry = {200, 88, 39, 17}, .text = "épület"},
    {.number = 68, .name = "Label137", .kind = K::TLabel, .container = "LMDGroupBox1", .geometry = {312, 88, 67, 17}, .text = "lépcsőház"},
    {.number = 69, .name = "Label138", .kind = K::TLabel, .container = "LMDGroupBox1", .geometry = {448, 88, 44, 17}, .text = "emelet"},
    {.number = 70, .name = "Label139", .kind = K::TLabel, .container = "LMDGroupBox1", .geometry = {568, 88, 23, 17}, .text = "ajtó"},
    {.number = 71, .name = "Label140", .kind = K::TLabel, .container = "LMDGroupBox1", .geometry = {18, 24, 87, 17}, .text = "Irányítószám:"},
    {.number = 72, .name = "LMDMaskEdit32", .kind = K::TLMDMaskEdit, .container = "LMDGroupBox1", .geometry = {112, 20, 41, 21}, .tab = 0,
     .text = "****", .font = F::Window, .mask = "0000", .maxLength = 9, .blankChar = '*', .label = "Label140",
     .check = {CheckRule::Postcode, "Székhely irányítószáma"}, .field = Field::SeatPostcode},
    {.number = 73, .name = "Edit75", .kind = K::TEdit, .container = "LMDGroupBox1", .geometry = {160, 20, 401, 21}, .tab = 1, .font = F::Window,
     .label = "Label132", .field = Field::SeatCity},
    {.number = 74, .name = "Edit76", .kind = K::TEdit, .container = "LMDGroupBox1", .geometry = {16, 52, 289, 21}, .tab = 2, .font = F::Window,
     .label = "Label133", .field = Field::SeatStreetName},
    {.number = 75, .name = "Edit77", .kind = K::TEdit, .container = "LMDGroupBox1", .geometry = {384, 52, 161, 21}, .tab = 3, .font = F::Window,
     .label = "Label134", .field = Field::SeatStreetKind},
    {.number = 76, .name = "Edit78", .kind = K::TEdit, .container = "LMDGroupBox1", .geometry = {16, 84, 49, 21}, .tab = 4, .font = F::Window,
     .label = "Label135", .field = Field::SeatHouseNumber},
    {.number = 77, .name = "Edit79", .kind = K::TEdit, .container = "LMDGroupBox1", .geometry = {144, 84, 49, 21}, .tab = 5, .font = F::Window,
     .label = "Label136", .field = Field::SeatBuilding},
    {.number = 78, .name = "Edit80", .kind = K::TEdit, .container = "LMDGroupBox1", .geometry = {256, 84, 49, 21}, .tab = 6, .font = F::Window,
     .label = "Label137", .field = Field::SeatStaircase},
    {.number = 79, .name = "Edit81", .kind = K::TEdit, .container = "LMDGroupBox1", .geometry = {392, 84, 49, 21}, .tab = 7, .font = F::Window,
     .label = "Label138", .field = Field::SeatFloor},
    {.number = 80, .name = "Edit82", .kind = K::TEdit, .container = "LMDGroupBox1", .geometry = {504, 84, 49, 21}, .tab = 8, .font = F::Window,
     .label = "Label139", .field = Field::SeatDoor},

    {.number = 81, .name = "LMDGroupBox9", .kind = K::TLMDGroupBox, .container = "Panel3", .geometry = {16, 472, 673, 121}, .tab = 10,
     .text = "Levelezési címe", .font = F::Caption},

    // Postal address: contents of LMDGroupBox9, laid out like the seat address.
    {.number = 82, .name = "Label32", .kind = K::TLabel, .container = "LMDGroupBox9", .geometry = {570, 24, 87, 17}, .text = "város/község"},
    {.number = 83, .name = "Label34", .kind = K::TLabel, .container = "LMDGroupBox9", .geometry = {312, 56, 63, 17}, .text = "közterület"},
    {.number = 84, .name = "Label35", .kind = K::TLabel, .container = "LMDGroupBox9", .geometry = {557, 56, 100, 17},
     .text = "közterület jelleg"},
    {.number = 85, .name = "Label36", .kind = K::TLabel, .container = "LMDGroupBox9", .geometry = {72, 88, 61, 17}, .text = "házszám"},
    {.number = 86, .name = "Label37", .kind = K::TLabel, .container = "LMDGroupBox9", .geometry = {200, 88, 39, 17}, .text = "épület"},
    {.number = 87, .name = "Label38", .kind = K::TLabel, .container = "LMDGroupBox9", .geometry = {312, 88, 67, 17}, .text = "lépcsőház"},
    {.number = 88, .name = "Label39", .kind = K::TLabel, .container = "LMDGroupBox9", .geometry = {448, 88, 44, 17}, .text = "emelet"},
    {.number = 89, .name = "Label40", .kind = K::TLabel, .container = "LMDGroupBox9", .geometry = {568, 88, 23, 17}, .text = "ajtó"},
    {.number = 90, .name = "Label41", .kind = K::TLabel, .container = "LMDGroupBox9", .geometry = {18, 24, 87, 17}, .text = "Irányítószám:"},
    {.number = 91, .name = "LMDMaskEdit33", .kind = K::TLMDMaskEdit, .container = "LMDGroupBox9", .geometry = {112, 20, 41, 21}, .tab = 0,
     .text = "****", .font = F::Window, .mask = "0000", .maxLength = 9, .blankChar = '*', .label = "Label41",
     .check = {CheckRule::Postcode, "Levelezési cím irányítószáma"}, .field = Field::MailingPostcode},
    {.number = 92, .name = "Edit83", .kind = K::TEdit, .container = "LMDGroupBox9", .geometry = {160, 20, 401, 21}, .tab = 1, .font = F::Window,
     .label = "Label32", .field = Field::MailingCity},
    {.number = 93, .name = "Edit84", .kind = K::TEdit, .container = "LMDGroupBox9", .geometry = {16, 52, 289, 21}, .tab = 2, .font = F::Window,
     .label = "Label34", .field = Field::MailingStreetName},
    {.number = 94, .name = "Edit85", .kind = K::TEdit, .container = "LMDGroupBox9", .geometry = {384, 52, 161, 21}, .tab = 3, .font = F::Window,
     .label = "Label35", .field = Field::MailingStreetKind},
    {.number = 95, .name = "Edit86", .kind = K::TEdit, .container = "LMDGroupBox9", .geometry = {16, 84, 49, 21}, .tab = 4, .font = F::Window,
     .label = "Label36", .field = Field::MailingHouseNumber},
    {.number = 96, .name = "Edit87", .kind = K::TEdit, .container = "LMDGroupBox9", .geometry = {144, 84, 49, 21}, .tab = 5, .font = F::Window,
     .label = "Label37", .field = Field::MailingBuilding},
    {.number = 97, .name = "Edit88", .kind = K::TEdit, .container = "LMDGroupBox9", .geometry = {256, 84, 49, 21}, .tab = 6, .font = F::Window,
     .label = "Label38", .field = Field::MailingStaircase},
    {.number = 98, .name = "Edit89", .kind = K::TEdit, .container = "LMDGroupBox9", .geometry = {392, 84, 49, 21}, .tab = 7, .font = F::Window,
     .label = "Label39", .field = Field::MailingFloor},
    {.number = 99, .name = "Edit90", .kind = K::TEdit, .container = "LMDGroupBox9", .geometry = {504, 84, 49, 21}, .tab = 8, .font = F::Window,
     .label = "Label40", .field = Field::MailingDoor},

    // The rest of section III.
    {.number = 100, .name = "Edit91", .kind = K::TEdit, .container = "Panel3", .geometry = {120, 612, 561, 21}, .tab = 11, .font = F::Window,
     .label = "Label8", .field = Field::Phone},
    {.number = 101, .name = "Edit92", .kind = K::TEdit, .container = "Panel3", .geometry = {120, 644, 561, 21}, .tab = 12, .font = F::Window,
     .label = "Label16",
     .check = {CheckRule::Email, "E-mail címe"}, .field = Field::Email},
    {.number = 102, .name = "CheckBox1", .kind = K::TCheckBox, .container = "Panel3", .geometry = {120, 48, 225, 17}, .tab = 0,
     .text = "Az adóalany magánszemély?", .flags = Checked, .field = Field::PrivateIndividual},

    // Components without a place on screen.
    {.number = 103, .name = "AdvMainMenu1", .kind = K::TAdvMainMenu, .container = nullptr, .geometry = {}, .part = Part::Menu},
    {.number = 104, .name = "Nyomtats1", .kind = K::TMenuItem, .container = "AdvMainMenu1", .geometry = {}, .text = "Nyomtatás", .part = Part::PrintCommand},
    {.number = 105, .name = "Kitltsmentse1", .kind = K::TMenuItem, .container = "AdvMainMenu1", .geometry = {},
     .text = "Űrlap mentése", .part = Part::SaveCommand},
    {.number = 106, .name = "Kitltttrlapbetltse1", .kind = K::TMenuItem, .container = "AdvMainMenu1", .geometry = {},
     .text = "Kitöltött űrlap betöltése", .part = Part::LoadCommand},
    {.number = 107, .name = "Kilps1", .kind = K::TMenuItem, .container = "AdvMainMenu1", .geometry = {}, .text = "Kilépés", .part = Part::ExitCommand},
    {.number = 108, .name = "frxReport1", .kind = K::TfrxReport, .container = nullptr, .geometry = {}, .part = Part::Report},
    {.number = 109, .name = "frxBarCodeObject1", .kind = K::TfrxBarCodeObject, .container = nullptr, .geometry = {}, .part = Part::BarCode},
    {.number = 110, .name = "LbRijndael1", .kind = K::TLbRijndael, .container = nullptr, .geometry = {}, .part = Part::Cipher},
};

} // namespace

// The span covers all 110 rows in their number order and points into the static table, so it and
// any row reference taken from it stay valid for the whole run.
std::span<const CatalogueRow> catalogue()
{
    return rows;
}

namespace {

// Every field and part is carried by exactly one row; the catalogue's tests hold it to that.
template<typename Key, std::size_t count>
std::array<const CatalogueRow *, count> rowsBy(Key CatalogueRow::*column)
{
    // Value-initialised, so every slot starts null; a key that no row carries keeps its null.
    std::array<const CatalogueRow *, count> byKey{};
    // Rows are visited in table order, so a later row with the same key overwrites the earlier
    // one.
    for (const CatalogueRow &row : rows) {
        // Reads the row's Field or Part column through the pointer to member and uses the
        // enumerator's integer value as the array index.
        const int key = int(row.*column);
        // A negative key fills no slot.
        if (key >= 0)
            byKey[std::size_t(key)] = &row;
    }
    // Returned by value into the caller's function-local static, so the pass over the table runs
    // once per key type.
    return byKey;
}

} // namespace

// Precondition: the field has a row, since its slot is dereferenced without a check. Field::Tax
// gives Label29, whose label column names Label5. PBNumEdit6 names the same label for
// Field::TaxRate, so one label may serve two fields. PeriodStart and PeriodEnd likewise share
// Label17 and differ only in their unit and accessible name.
const CatalogueRow &catalogueRow(Field field)
{
    // Built once, on the first call, by a single pass over the table; C++ runs this initialisation
    // once even when threads reach it together.
    static const auto byField = rowsBy<Field, fieldCount>(&CatalogueRow::field);
    return *byField[std::size_t(field)];
}

// Same precondition as the field lookup: the part must have a row. Part::SectionII gives Panel4,
// which the table lists before Section I's Panel2.
const CatalogueRow &catalogueRow(Part part)
{
    static const auto byPart = rowsBy<Part, partCount>(&CatalogueRow::part);
    return *byPart[std::size_t(part)];
}

// Matching ignores case: "edit9", "EDIT9" and "Edit9" all find row 39. An unknown name gives
// nullptr, the default value QHash::value returns for a missing key.
const CatalogueRow *findCatalogueRow(const QString &name)
{
    // Built once on the first call, with keys stored case-folded so that the lookup can fold its
    // argument the same way.
    static const QHash<QString, const CatalogueRow *> byName = [] {
        QHash<QString, const CatalogueRow *> names;
        // Names are read as Latin-1, which suits the plain-ASCII names in the table; insert would
        // let a repeated name replace the earlier row.
        for (const CatalogueRow &row : rows)
            names.insert(QString::fromLatin1(row.name).toCaseFolded(), &row);
        return names;
    }();
    // Folds the argument exactly as the keys were folded, so only case differences are forgiven.
    return byName.value(name.toCaseFolded());
}

// Shares the field lookup's precondition and makes the same Latin-1 conversion the name index
// uses, so its result finds the row again through findCatalogueRow.
QString componentName(Field field)
{
    return QString::fromLatin1(catalogueRow(field).name);
}

// Shares the part lookup's precondition.
QString componentName(Part part)
{
    return QString::fromLatin1(catalogueRow(part).name);
}

QDate earliestFieldDate()
{
    return QDate(1752, 9, 14);
}

QDate latestFieldDate()
{
    return QDate(9999, 12, 31);
}

// Splits the row's UTF-8 items at newlines and keeps empty parts: LMDRadioGroup7's items give
// three captions, one for each of its three columns. An empty items string gives a list of one
// empty caption, not an empty list.
QStringList optionCaptions(const CatalogueRow &row)
{
    return QString::fromUtf8(row.items).split(u'\n');
}

// True for the six kinds that take an entered value. Labels, panels, fills, menus and the
// components without a place give false, as do the group boxes, even though they hold a tab
// number.
bool isField(ComponentKind kind)
{
    switch (kind) {
    case ComponentKind::TEdit:
    case ComponentKind::TPBNumEdit:
    case ComponentKind::TLMDMaskEdit:
    case ComponentKind::TDateTimePicker:
    case ComponentKind::TLMDRadioGroup:
    case ComponentKind::TCheckBox: return true;
    default: return false;
    }
}

// Returns the enumerator's own spelling as a string literal, which lives for the whole run, so the
// pointer may be kept.
const char *kindName(ComponentKind kind)
{
    switch (kind) {
    case K::TPanel: return "TPanel";
    case K::TLMDFill: return "TLMDFill";
    case K::TLMDGroupBox: return "TLMDGroupBox";
    case K::TRTFLabel: return "TRTFLabel";
    case K::TLabel: return "TLabel";
    case K::TLMDLabel: return "TLMDLabel";
    case K::TEdit: return "TEdit";
    case K::TPBNumEdit: return "TPBNumEdit";
    case K::TLMDMaskEdit: return "TLMDMaskEdit";
    case K::TDateTimePicker: return "TDateTimePicker";
    case K::TLMDRadioGroup: return "TLMDRadioGroup";
    case K::TCheckBox: return "TCheckBox";
    case K::TAdvMainMenu: return "TAdvMainMenu";
    case K::TMenuItem: return "TMenuItem";
    case K::TfrxReport: return "TfrxReport";
    case K::TfrxBarCodeObject: return "TfrxBarCodeObject";
    case K::TLbRijndael: return "TLbRijndael";
    }
    // Reached only by a value outside the listed enumerators, since each of them returns inside
    // the switch.
    return "";
}
