/*
 * Supplies the server window's captions, list items and notices, in Bulgarian and English, as
 * constants that live as long as the program. Single captions are plain char arrays. Lists are
 * arrays of C strings in the unnamed namespace, and the public Lines spans only view them. A Memo
 * adds one level: it views an array of Lines, so one list can stand twice in a notice while being
 * written once. Each span takes its length from its array, so an added line needs no count changed
 * elsewhere.
 */
#include "automation/tray/fServerWnd_texts.h"

namespace korvel::automation::server_wnd_texts {

namespace {

constexpr const char* start_page_items[] = {
    "Стари фискални принтери и съвместими с тях фискални устройства.     (ICSSorvik)",
    "Касови апарати с вграден терминал за комуникация с НАП.     (ICS_BGR_Nostra_KL)",
    "Фискални принтери с вграден терминал за комуникация с НАП - интерфейс за управление след 2011-та година.",
    "Версия на ком обекта и др. (About...)",
};

constexpr const char* printer_types[] = {"Bulgaria", "Britain", "Serbia", "Kenia"};

// Position matters: a RadioGroup made from this list numbers its items 0 to 11 in this order, and
// that number is what ItemIndex returns. Inserting a model in the middle would shift the number of
// each one after it. The Bulgarian warning on the first six says that the model is going out of
// use.
constexpr const char* printer_models[] = {
    "Sorvik, Kalmet - firm.ver.2.00 (Внимание - излиза от употреба!)",
    "Mirvo ( PDA printer ) (Внимание - излиза от употреба!)",
    "Brenna - firm.ver.1.00 (Внимание - излиза от употреба!)",
    "Kalmet - firm.ver.2.50 (Внимание - излиза от употреба!)",
    "Ombrel - firm.ver.1.10 (Внимание - излиза от употреба!)",
    "Ombrel - firm.ver.1.50 (Внимание - излиза от употреба!)",
    "Kalmet/Sorvik - 05 - firm.ver.4.10 (или съответен модел на фискален принтер с доработка - външен терминал)",
    "Ombrel/Brenna - 02 - firm. ver.2.00 (или съответен модел на фискален принтер с доработка - външен терминал)",
    "Lisket - firm.ver.1.00 (или съответен модел на фискален принтер с доработка - външен терминал)",
    "Brenna KL",
    "Lisket KL",
    "Kalmet KL",
};

// Broken into lines by hand, so sentences run on across entries and some end in a blank. It tells
// the user to pick the exact model, that the choice counts only for programs written for
// ICSSorvik, and that a wrong model may make such a program misbehave.
constexpr const char* old_printers_memo[] = {
    "",
    "Внимание!",
    "",
    "Изберете настройката за модел на фискален ПРИНТЕР съвсем точно!",
    "",
    "Тази настройка се взема предвид, само ако съответната програма е написана да ",
    "употребява интерфейс \"ICSSorvik\". Ако не знаете какво означава това - ",
    "свържете се с производителя на съответния софтуер!",
    "",
    "Ако Вашето устройство е друг модел или го няма в този списък - погледнете ",
    "настройките за останалите фискални устройства или се свържете с ",
    "производителя на софтуера, който използва тази програма за комуникация с ",
    "Вашето фискално устройство за повече подробности!",
    "",
    "Внимание! Ако посочите модел, който не отговаря на Вашето устройство - ",
    "възможно е приложния Ви софтуер (който използва този ком обект) да не работи ",
    "правилно.",
};

constexpr const char* ecr_models[] = {
    "Ruvex KL",   "Olbin KL",      "Fasko KL",   "Velko KL",    "Tavrin KL ",
    "Selvano KL   ", "Marsel KL ", "Nostra KL   ", "Quendra KL ", "Grenta PLUS KL",
};

// Opens both the cash register and the printer notice, so its wording has to suit either list.
constexpr const char* english_no_settings[] = {
    "English description - no need specific settings for the fiscal devices list given below:",
};

constexpr const char* ecrs_bulgarian[] = {
    "",
    "Bulgarian description - Внимание! ",
    "Съответната програма трябва да е написана да употребява интерфейс \"ICS_BGR_Nostra_KL\".",
    "Ако не знаете какво означава това - свържете се с производителя на съответния софтуер!",
    "Ком сървъра не се нуждае от настройки по отношение на описаните по-долу устройства:",
};

// Interface, tab(s), ":", tab, printer.
constexpr const char* journal_printers[] = {
    "ICS_BGR_Pyrrel_KL\t:\tFP Pyrrel KL", "ICS_BGR_Jostel_KL\t:\tJostel KL ",
    "ICS_BGR_Kalmet_KL\t:\tKalmet KL ",   "ICS_BGR_Brenna_KL\t:\tBrenna KL ",
    "ICS_BGR_Dovrel_KL\t:\tDovrel KL ",   "ICS_BGR_Lisket_KL\t\t:\tLisket KL",
    "ICS_BGR_Harvin_KL\t:\tHarvin KL ",   "ICS_BGR_Kalmet_D_KL\t:\tKalmetD KL",
};

constexpr const char* printers_bulgarian[] = {
    "",
    "",
    "Bulgarian description - Внимание! Съответната програма трябва да е написана да употребява посочените",
    "интерфейси.  Ако не знаете какво означава това - свържете се с производителя на съответния софтуер!",
    "Ком сървъра не се нуждае от настройки по отношение на описаните по-долу устройства.",
    "Връзка между предоставен интерфейс и фискален принтер с вграден терминал:",
};

const Lines old_printers_blocks[] = {old_printers_memo};
// Each paragraph speaks of the devices below it, so a list must directly follow its paragraph:
// English text and list, then Bulgarian text and the same list again. This notice comes to 1 + 10
// + 5 + 10 = 26 lines, the printer one to 1 + 8 + 6 + 8 = 23.
const Lines ecrs_blocks[] = {english_no_settings, ecr_models, ecrs_bulgarian, ecr_models};
const Lines printers_blocks[] = {english_no_settings, journal_printers, printers_bulgarian, journal_printers};

constexpr const char* printer_types_ke[] = {"Bulgarian", "English", "Serbian", "Kenyan"};

// The first six entries of printer_models in the same order, without the warnings, so an index
// from 0 to 5 means the same model in both lists.
constexpr const char* printer_models_ke[] = {
    "Sorvik, Kalmet - firm.ver.2.00", "Mirvo ( PDA printer )",  "Brenna - firm.ver.1.00",
    "Kalmet - firm.ver.2.50",         "Ombrel - firm.ver.1.10", "Ombrel - firm.ver.1.50",
};

// Each name is also the name of a folder under DOCUMENTATION/ and the heading of the page in it,
// so the spelling must match exactly. These are the eight interfaces of journal_printers plus
// ICS_BGR_Tessaro and ICS_BGR_Nostra_KL.
constexpr const char* documented_interfaces[] = {
    "ICS_BGR_Tessaro",   "ICS_BGR_Pyrrel_KL", "ICS_BGR_Jostel_KL", "ICS_BGR_Harvin_KL",   "ICS_BGR_Lisket_KL",
    "ICS_BGR_Brenna_KL", "ICS_BGR_Nostra_KL", "ICS_BGR_Kalmet_KL", "ICS_BGR_Dovrel_KL", "ICS_BGR_Kalmet_D_KL",
};

}  // namespace

// A const at namespace scope is private to its source file by default; the extern declarations in
// the included header give this and the constants below external linkage.
const char kTitle[] = "Sorvik";

const Lines kStartPageItems{start_page_items};
const char kMoreInstance[] =
    "Позволена е повече от една инстанция (ком порта се използва от всяка от инстанциите)";

const char kPrinterTypeLabel[] = "Тип на фискалния принтер:";
const char kPrinterModelLabel[] = "Модел на фискалния принтер:";
const Lines kPrinterTypes{printer_types};
const Lines kPrinterModels{printer_models};
const Memo kOldPrintersMemo{old_printers_blocks};
// In a Qt button text the & marks the next letter as the shortcut. The scaled screen test finds
// the button by this exact text, ampersand included.
const char kSaveAndExitBg[] = "&Запис и изход";

const Memo kEcrsMemo{ecrs_blocks};
const Memo kPrintersMemo{printers_blocks};

const char kPleaseBg[] = "Моля изберете от падащия списък по-горе!";
const char kPleaseEn[] = "Please select from the list above!";

const char kMoreInformation[] = "For additional information:";
const char kUrlLabel[] = "URL:";
const char kEMailLabel[] = "e-mail:";
const char kWebAddress[] = "https://www.korvel.bg/";
const char kSupportEMail[] = "support@korvel.bg";
// Begins with the ? of a mailto query, so it belongs directly after the address. %0D%0A is an
// encoded line break, here twice.
const char kMailSubjectAndBody[] = "?Subject=About Sorvik - COM Server&Body= %0D%0A %0D%0A";
const char kProgramVersion[] = "Program version:";
const char kBuildNumber[] = "Build number: ";

const char kPrinterTypeLabelKe[] = "Fiscal printer type:";
const char kPrinterModelLabelKe[] = "Fiscal printer model:";
const Lines kPrinterTypesKe{printer_types_ke};
const Lines kPrinterModelsKe{printer_models_ke};
const char kSaveAndExitKe[] = "&Save and exit";

const char kMnClose[] = "Изход от програмата";
const char kMnKenSettings[] = "Settings";
const char kMnHelpGeneral[] = "Помощ";
const char kMnBgrDocs[] = "Документация за даден интерфейс";
const char kMnBgrExamples[] = "Примери за употреба";
const char kMnBgrAbout[] = "Относно...";
const char kMnKenAbout[] = "About...";
const char kDemoDelphi[] = "DELPHI";
const char kDemoCSharp[] = "C#";
const char kMnCloseKeSave[] = "Save and exit";
const char kMnCloseKeClose[] = "Close";
const char kMnHelpKe[] = "Help";

const Lines kDocumentedInterfaces{documented_interfaces};
// Must stay spelled like its entry in documented_interfaces.
const char kInterfaceWithCheckedDocs[] = "ICS_BGR_Kalmet_D_KL";
// Ends in a slash so that an interface name can follow at once. The slash after the name is in
// neither constant: a full path reads DOCUMENTATION/ICS_BGR_Brenna_KL/index.html.
const char kDocumentationFolder[] = "DOCUMENTATION/";
const char kDocumentationIndex[] = "index.html";
const char kDelphiDemoFolder[] = "DOCUMENTATION/DEMOS/DELPHI/SOURCE/";
// The # is part of the folder's name; in a URL it would start the fragment unless encoded.
const char kCSharpDemoFolder[] = "DOCUMENTATION/DEMOS/C#/";

const char kControlPanel[] = "Control panel";
const char kExit[] = "Exit";

const char kFormCreateError[] = "Exception in TfmServerWnd.FormCreate metod : ";
const char kSetSeparatorsError[] = "Set separators";

}  // namespace korvel::automation::server_wnd_texts
