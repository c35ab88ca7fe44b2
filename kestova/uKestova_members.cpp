/*
 * Builds, on first use, the single member table that the library description publishes and
 * KENOmbrelSO runs its calls through. The list of names is a compile-time constant, so it is ready
 * however early that first use comes.
 */
#include "kestova/uKestova_members.h"

namespace korvel::kestova {

namespace {

constexpr std::string_view kNotOffered[] = {
    "ClearError", "BeginFiscalDocument", "BeginFixedOutput", "BeginInsertion", "BeginItemList", "BeginRemoval",
    "BeginTraining", "EndFixedOutput", "EndInsertion", "EndItemList", "EndRemoval", "EndTraining",
    "PrintPeriodicTotalsReport", "PrintRecNotPaid", "SetStoreFiscalID", "SetVatTable", "SetVatValue", "VerifyItem",
    "SetCurrency", "ResetStatistics", "RetrieveStatistics", "UpdateStatistics", "CompareFirmwareVersion",
    "UpdateFirmware", "PrintRecItemRefund", "PrintRecItemRefundVoid",
};

}  // namespace

const opos::ServiceMembers<TKENOmbrelSO>& kenombrel_members() {
    static const opos::ServiceMembers<TKENOmbrelSO> members(opos::Form::Kenya, kNotOffered);
    return members;
}

}  // namespace korvel::kestova
