/*
 * Registers the quote module's entry, list, dataset, clipboard and copy-controller classes in one
 * call, then its editors.
 */
#include "quote/register.h"

#include "quote/copy_controller.h"
#include "quote/list_dataset.h"
#include "quote/quote_editors.h"
#include "quote/quote_list.h"

namespace zor {

void registerQuoteModule() {
  registerClasses<TLOMQuoteEntry, TQuoteList, TLOMQuoteList, TBaseListDataset, TQuoteDataset,
                  TAttachPropDataSet, TLOMClipBoardEntry, TEntryCopyController, TClipStrings>();
  registerQuoteEditors();
}

}  // namespace zor
