#pragma once
// The texts of the server window (UTF-8).
#include <span>

namespace korvel::automation::server_wnd_texts {

using Lines = std::span<const char* const>;
// A memo's lines, in blocks (blocks repeat within a memo).
using Memo = std::span<const Lines>;

extern const char kTitle[];

// Top panel.
extern const Lines kStartPageItems;
extern const char kMoreInstance[];

// Old printers page.
extern const char kPrinterTypeLabel[];
extern const char kPrinterModelLabel[];
extern const Lines kPrinterTypes;
extern const Lines kPrinterModels;
extern const Memo kOldPrintersMemo;
extern const char kSaveAndExitBg[];

// Cash registers and printers with journal.
extern const Memo kEcrsMemo;
extern const Memo kPrintersMemo;

// The page that asks the user to choose.
extern const char kPleaseBg[];
extern const char kPleaseEn[];

// About page.
extern const char kMoreInformation[];
extern const char kUrlLabel[];
extern const char kEMailLabel[];
extern const char kWebAddress[];
extern const char kSupportEMail[];
extern const char kMailSubjectAndBody[];
extern const char kProgramVersion[];
extern const char kBuildNumber[];

// Kenya page.
extern const char kPrinterTypeLabelKe[];
extern const char kPrinterModelLabelKe[];
extern const Lines kPrinterTypesKe;
extern const Lines kPrinterModelsKe;
extern const char kSaveAndExitKe[];

// Main menu, with the captions of the Kenya layout.
extern const char kMnClose[];
extern const char kMnKenSettings[];
extern const char kMnHelpGeneral[];
extern const char kMnBgrDocs[];
extern const char kMnBgrExamples[];
extern const char kMnBgrAbout[];
extern const char kMnKenAbout[];
extern const char kDemoDelphi[];
extern const char kDemoCSharp[];
extern const char kMnCloseKeSave[];
extern const char kMnCloseKeClose[];
extern const char kMnHelpKe[];

// Documentation folders under the executable's folder, one per interface of the documentation menu.
extern const Lines kDocumentedInterfaces;
extern const char kInterfaceWithCheckedDocs[];
extern const char kDocumentationFolder[];
extern const char kDocumentationIndex[];
extern const char kDelphiDemoFolder[];
extern const char kCSharpDemoFolder[];

// Popup menu of the tray icon.
extern const char kControlPanel[];
extern const char kExit[];

// Errors of the window's creation.
extern const char kFormCreateError[];
extern const char kSetSeparatorsError[];

}  // namespace korvel::automation::server_wnd_texts
