// The field lists that the data container declares for its quote, report and sales contact
// data sets, and the planner wizard for its customer contact: which properties the grids, edits and the printed report see, and which of them
// are read-only or required.
#pragma once

#include <vector>

#include "quote/list_dataset.h"

namespace zor {

/// QuoteDataset1: the quote grid's fields (PartNo, Group, DiscCats, DiscGrps read-only).
std::vector<TFieldDef> QuoteDatasetFields();
/// ReportDataset: the printed quotation's fields (the price columns required).
std::vector<TFieldDef> ReportDatasetFields();
/// SalesContactInfo: the sales contact's twelve texts, all required.
std::vector<TFieldDef> SalesContactFields();
/// ContactInfo of the planner wizard: the quote's customer contact, as its contact page and
/// the quote's data set know it.
std::vector<TFieldDef> WizardContactFields();

}  // namespace zor
