// The texts that the template-family models share: the 48 status bits, the error bits in the
// order they are examined, the result texts of the template's codes and the texts of a failed
// exchange. A model's profile starts from these and states only where it differs.
#include "drivers/engine/family_profile.h"

#include <utility>

namespace korvel::engine {

namespace {

// Plain pointers to literals let the tables below be constexpr; the conversion to code page 1251
// waits until a profile is built.
struct Utf8Texts {
    const char* bulgarian;
    const char* english;
};

// The members are filled by position, Bulgarian first, so the order here must match that of Texts.
Texts to_cp1251(const Utf8Texts& t) { return {cp1251(t.bulgarian), cp1251(t.english)}; }

// Status bits, entry 8 * byte + bit. The marks around # and * are U+2018 and U+2019; the doubled
// blanks belong to the texts.
constexpr Utf8Texts kStatusBits[48] = {
    /* 0.0 */ {"# Получените данни имат синктактична грешка.", "# Incoming data has syntax error."},
    /* 0.1 */ {"# Кодът на получената команда е невалиден.", "# Code of incoming command is invalid."},
    /* 0.2 */ {"Часовникът не е установен.", "The clock needs setting."},
    /* 0.3 */ {"Не е свързан клиентски дисплей.", "Not connected a customer display."},
    /* 0.4 */ {"# Механизмът на печатащото устройство има неизправност.", "# Failure in printing mechanism."},
    /* 0.5 */ {"Обща грешка - някоя от  маркираните с ‘#’.", "General error - OR of all errors marked with \"#\"."},
    /* 0.6 */ {"Отворен е капакът на принтера.", "Printer cover is opened"},
    /* 0.7 */ {"Резервиран.", "Reserved."},
    /* 1.0 */ {"Препълване на някои полета от сумите.", "If during command some of the fields for the sums overflow."},
    /* 1.1 */ {"# Командата не е позволена в текущия фискален режим.", "# If command cannot be performed in the current fiscal mode."},
    /* 1.2 */ {"# Извършено е зануляване на оперативната памет.", "# Operational memory was cleared."},
    /* 1.3 */ {"# Слаба батерия(Часовникът за реално време е в съст. RESET).", "# Low battery (the clock is in reset state)."},
    /* 1.4 */ {"# Разрушаване на съдържанието на RAM след включване.", "# RAM failure after switch ON."},
    /* 1.5 */ {"Отворен е служебен бон - завъртян на 90 градуса текст.", "It is opened an official receipt with 90 degree rotated text."},
    /* 1.6 */ {"Вграденият данъчен терминал не отговаря.", "The internal tax terminal does not respond."},
    /* 1.7 */ {"Резервиран.", "Reserved."},
    /* 2.0 */ {"# Свършила е хартията.", "# No paper."},
    /* 2.1 */ {"Останала е малко хартия.", "Not enough paper."},
    /* 2.2 */ {"Край на КЛЕН (по-малко от 1 MB от КЛЕН свободни).", "End of KLEN(less than 1 MB free KLEN)."},
    /* 2.3 */ {"Отворен е фискален бон.", "A fiscal receipt is opened."},
    /* 2.4 */ {"Близък край на КЛЕН (по-малко от 10 MB от КЛЕН свободни).", "Coming end of KLEN (10MB free)."},
    /* 2.5 */ {"Отворен е служебен бон.", "A non fiscal receipt is opened."},
    /* 2.6 */ {"Много близък край на КЛЕН (само определени бонове).", "Very close near  end of KLEN."},
    /* 2.7 */ {"Резервиран.", "Reserved."},
    /* 3.0 */ {"Sw1 е в положение ON.", "Status of Sw1."},
    /* 3.1 */ {"Sw2 е в положение ON.", "Status of Sw2."},
    /* 3.2 */ {"Sw3 е в положение ON.", "Status of Sw3."},
    /* 3.3 */ {"Sw4 е в положение ON.", "Status of Sw4."},
    /* 3.4 */ {"Sw5 е в положение ON.", "Status of Sw5."},
    /* 3.5 */ {"Sw6 е в положение ON.", "Status of Sw6."},
    /* 3.6 */ {"Sw7 е в положение ON.", "Status of Sw7."},
    /* 3.7 */ {"Резервиран.", "Reserved."},
    /* 4.0 */ {"* Има грешка при запис във фискалната памет.", "* There is an error during entry in the fiscal memory."},
    /* 4.1 */ {"Зададен е ЕИК.", "EIK(Unified Identification Code) is set."},
    /* 4.2 */ {"Сериен номер и номер на фискална памет - програмирани.", "Serial number and fiscal memory number - programmed."},
    /* 4.3 */ {"Има място за по-малко от 50 записа във ФП.", "If there is space for not more than 50 entries in the FM."},
    /* 4.4 */ {"* Фискалната памет е пълна.", "* Fiscal memory is fully engaged."},
    /* 4.5 */ {"Обща грешка - някоя от маркираните с  ‘*’.", "OR of all mistakes marked by \"*\"."},
    /* 4.6 */ {"Не се използува.", "Not used."},
    /* 4.7 */ {"Резервиран.", "Reserved."},
    /* 5.0 */ {"* Фискалната памет е установена в режим READONLY.", "* The fiscal memory is in the \"read-only\" mode."},
    /* 5.1 */ {"Фискалната памет е форматирана.", "The fiscal memory is formatted."},
    /* 5.2 */ {"* Последният запис във ФП не е успешен.", "* The last record in the fiscal memory is not successful."},
    /* 5.3 */ {"Принтерът е във фискален режим.", "The printer is in a fiscal mode."},
    /* 5.4 */ {"Зададени са поне веднъж данъчните ставки.", "Tax rates have been entered at least once."},
    /* 5.5 */ {"Грешка при четене от фискалната памет.", "Error during reading from the fiscal memory."},
    /* 5.6 */ {"Не се използува.", "Not used."},
    /* 5.7 */ {"Резервиран.", "Reserved."},
};

// Bits that fail a command, in the order Check_Status examines them.
constexpr int kErrorBits[] = {5, 4, 2, 1, 0, 12, 11, 10, 9, 8, 18, 16, 37, 36, 32, 45, 42, 40};

// Codes -10500 to -10512 belong to the checks of inputs and -10513 to -10524 to those of outputs.
// From -10502 to -10512 an input code has its output twin 11 further down: -10511, an integer
// input above its limit, pairs with -10522. The missing-value codes, -10500 and -10524, stand
// outside that pattern. This explains why many texts appear twice; a changed wording usually
// concerns both twins.
constexpr std::pair<int32_t, Utf8Texts> kResultTexts[] = {
    {-1, {"Неуспешно изпълнение на вътрешна инициализация.", "Failed execution of internal initialization."}},
    {-2, {"Неуспешно изпълнение на вътрешна инициализация.", "Failed execution of internal initialization."}},
    {-3, {"Неуспешно изпълнение на вътрешна инициализация.", "Failed execution of internal initialization."}},
    {-10500, {"Липсващ входящ параметър.", "Missing input parameter."}},
    {-10502,
     {"Проверка за превишаване на горна граница на дължината на параметъра.",
      "Check for exceeding the upper limit of the parameter (length)."}},
    {-10503,
     {"Проверка за превишаване на долна граница на дължината на параметъра.",
      "Check for exceeding the lower limit of the parameter (length)."}},
    {-10504,
     {"Проверка за наличие на стойността на параметъра в изброен списък от стойности.",
      "Check for availability in the enumerated list of values."}},
    {-10505, {"Проверка за това дали параметъра е реално число.", "Check whether the parameter is real number."}},
    {-10506,
     {"Проверка за превишаване на горна граница на параметъра.",
      "Check for exceeding the upper limit of the parameter (Currency value)."}},
    {-10507,
     {"Проверка за превишаване на долна граница на параметъра.",
      "Check for exceeding the lower limit of the parameter (Currency value)."}},
    {-10508,
     {"Проверка за превишаване на горна граница на параметъра.",
      "Check for exceeding the upper limit of the parameter (QTY value)."}},
    {-10509,
     {"Проверка за превишаване на долна граница на параметъра.",
      "Check for exceeding the lower limit of the parameter (QTY value)."}},
    {-10510, {"Проверка за това дали параметъра е цяло число.", "Check whether the parameter is an integer value."}},
    {-10511,
     {"Проверка за превишаване на горна граница на параметъра.",
      "Check for exceeding the upper limit of the parameter (INT value)."}},
    {-10512,
     {"Проверка за превишаване на долна граница на параметъра.",
      "Check for exceeding the lower limit of the parameter (INT value)."}},
    {-10513,
     {"Проверка за превишаване на горна граница на дължината на параметъра.", "Check for exceeding the upper limit."}},
    {-10514,
     {"Проверка за превишаване на долна граница на дължината на параметъра.",
      "Check for exceeding the lower limit of the parameter (length)."}},
    {-10515,
     {"Проверка за наличие на стойността на параметъра в изброен списък от стойности.",
      "Check for availability in the enumerated list of values."}},
    {-10516, {"Проверка за това дали параметъра е реално число.", "Check whether the parameter is real number."}},
    {-10517,
     {"Проверка за превишаване на горна граница на параметъра.(Currency value).",
      "Check for exceeding the upper limit of the parameter (Currency value)."}},
    {-10518,
     {"Проверка за превишаване на долна граница на параметъра.(Currency value).",
      "Check for exceeding the lower limit of the parameter (Currency value)."}},
    {-10519,
     {"Проверка за превишаване на горна граница на параметъра.",
      "Check for exceeding the upper limit of the parameter (QTY value)."}},
    {-10520,
     {"Проверка за превишаване на долна граница на параметъра.",
      "Check for exceeding the lower limit of the parameter (QTY value)."}},
    {-10521, {"Проверка за това дали параметъра е цяло число.", "Check whether the parameter is an integer value."}},
    {-10522,
     {"Проверка за превишаване на горна граница на параметъра.",
      "Check for exceeding the upper limit of the parameter (INT value)."}},
    {-10523,
     {"Проверка за превишаване на долна граница на параметъра.",
      "Check for exceeding the lower limit of the parameter (INT value)."}},
    {-10524,
     {"При отговор от устройството - липсва изходящ параметър, описан в документацията.", "Missing output parameter."}},
};

}  // namespace

// Builds a new profile on each call and returns it by value, so a model can alter its copy without
// touching another's. All the conversions to code page 1251 are repeated each time;
// profile_made_once in the header is what limits that to one build per model.
ModelProfile family_profile(std::string class_name) {
    ModelProfile p;
    p.class_name = std::move(class_name);
    // The loop runs to the size of status_bits and indexes the table without a check, so the table
    // must have at least as many entries. Entry 20, for example, is byte 2, bit 4, since 8 * 2 + 4
    // = 20.
    for (size_t i = 0; i < p.status_bits.size(); ++i) p.status_bits[i] = to_cp1251(kStatusBits[i]);
    // The order must survive the copy, since it decides which set bit is met first. Within a byte
    // the higher bits come first, so the general error 0.5 (entry 5) is met before the syntax
    // error 0.0 (entry 0), and 4.5 (entry 37) before 4.4 (entry 36).
    p.error_bits.assign(std::begin(kErrorBits), std::end(kErrorBits));
    // Stored by code, so the order of the table does not matter; if a code were listed twice, the
    // later text would replace the earlier one.
    for (const auto& [code, texts] : kResultTexts) p.result_texts[code] = to_cp1251(texts);
    // Kept apart from the table because it belongs to no single code. The table has gaps: -10501,
    // for one, has no text of its own.
    p.unknown_result = to_cp1251({"Неизвестна грешка.", "Unknown error."});
    // Neither code has an entry in kResultTexts; the wording for a failed exchange is set in
    // pieces further down, in exchange_failure.
    p.exchange_failure_codes = {-4, -5};
    // Command numbers, not status entries: this is the 119 of the CMD_119 methods.
    p.printer_byte_answers = {119};   // the electronic journal
    // Requests and answers are listed apart, by command number. A command whose request and answer
    // are both secret has to be entered in both lists; being in one says nothing about the other.
    p.secret_requests = {48, 101, 102};
    p.secret_answers = {112};
    // Holds full method names rather than command numbers, so another variant of command 48 is not
    // covered by this entry.
    p.timeout_reporting_methods = {"CMD_48_0_0"};
    // The lead and the heading end with a line break, so text put after them starts on a new line;
    // check_link has none and suits the end of a message. A model that replaces a piece must keep
    // these endings, or the parts run together.
    p.exchange_failure = {
        .lead = to_cp1251({"Неуспешно изпълнение на командата.\r\n", "Unsuccessful command execution.\r\n"}),
        .status_heading = to_cp1251({"Състояние на някои от статус байтовете:\r\n", "Some of the status bytes:\r\n"}),
        .check_link =
            to_cp1251({"Моля проверете връзката с фискалното устройство!", "Please check the link with this fiscal!"}),
    };
    return p;
}

// Gives the models' own files the conversion used here, since Utf8Texts and to_cp1251 are local to
// this one. Both arguments must be UTF-8 and end with a zero byte, the Bulgarian text first.
Texts utf8_texts(const char* bulgarian, const char* english) { return to_cp1251({bulgarian, english}); }

// Replaces texts only. error_bits stays as it was, so an entry listed there still counts as an
// error unless the model removes it too. Call it while the model is building its profile, because
// profile_made_once hands the finished one out as const.
void mark_not_used(ModelProfile& profile, std::initializer_list<int> entries) {
    // Entries are plain indexes from 0 to 47 and are not checked; status_entry(3, 0), for example,
    // gives 24. Both languages are replaced, and naming an entry twice does no harm.
    for (int entry : entries) profile.status_bits[entry] = utf8_texts("Не се използува.", "Not used.");
}

}  // namespace korvel::engine
