#pragma once
// Every record of the family case tables, so that a model's family_model.h can state any of them.
#include "drivers/engine/family/tests/closure_reads_cases.h"
#include "drivers/engine/family/tests/daily_reports_cases.h"
#include "drivers/engine/family/tests/departments_cases.h"
#include "drivers/engine/family/tests/display_settings_cases.h"
#include "drivers/engine/family/tests/driver_core_cases.h"
#include "drivers/engine/family/tests/fiscal_settings_cases.h"
#include "drivers/engine/family/tests/item_database_cases.h"
#include "drivers/engine/family/tests/item_reports_cases.h"
#include "drivers/engine/family/tests/journal_reads_cases.h"
#include "drivers/engine/family/tests/receipt_cases.h"
#include "drivers/engine/family/tests/sales_cases.h"
#include "drivers/engine/family/tests/subtotal_cases.h"
