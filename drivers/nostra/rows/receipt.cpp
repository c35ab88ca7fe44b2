// Fiscal receipt (commands 48 to 57): the family's rows with fiscal text lines of 42 bytes, and
// client data of six limited fields without a second address line.
#include "drivers/engine/family/receipt.h"
#include "drivers/engine/family/row_changes.h"
#include "drivers/engine/row_helpers.h"

namespace korvel::nostra {

using namespace engine;

RowList receipt_rows() {
    const Rules client_field = {present(-10500), length_at_most(36, -10502)};
    return family::with_changes(
        family::receipt_rows({.fiscal_text = 42}),
        {.changed = {
             {"CMD_57_0_0(Bulstat, Seller, Receiver, ClientName, TaxNo, Address1)", 57,
              "{Bulstat(14)}\t{Seller(36)}\t{Receiver(36)}\t{ClientName(36)}\t{TaxNo(14)}\t{Address1(36)}",
              chain({{{"Bulstat", {present(-10500), length_at_most(14, -10502), length_at_least(9, -10503)}}},
                     each({"Seller", "Receiver", "ClientName"}, client_field),
                     {{"TaxNo", {present(-10500), length_at_most(14, -10502), length_at_least(10, -10503)}},
                      {"Address1", client_field}}})},
         }});
}

}  // namespace korvel::nostra
