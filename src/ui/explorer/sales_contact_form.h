// The sales contact dialog: the account manager and the seller's company address printed on
// every quotation, edited on copies that the caller takes back only on OK; and the one command
// that edits the program's sales contact and saves it.
#pragma once

#include <memory>
#include <vector>

#include <QDialog>

class QDialogButtonBox;
class QTabWidget;

namespace zor {

class TCompanyContact;
class TDataContainer;
class TMOXPropertyEdit;
class TSalesContact;
class TSalesContactInformation;

/// The dialog "Sales Contact Information" with its two tabs of property edits bound to its own
/// sales contact component "SalesContactInformation1" (no files: it only holds the copies).
class TfrmSalesContactInformation : public QDialog {
  Q_OBJECT
public:
  explicit TfrmSalesContactInformation(QWidget* parent = nullptr);
  ~TfrmSalesContactInformation() override;

  TSalesContactInformation& SalesContactInformation1() const { return *FContact; }
  QTabWidget* PageControl() const { return FPages; }
  /// The edit of a property path ("SalesContact.Title"), or nullptr.
  TMOXPropertyEdit* Edit(const QString& path) const;
  QDialogButtonBox* Buttons() const { return FButtons; }

  void accept() override;

protected:
  /// Every field re-reads its property: the caller put the copies in after creating the form.
  void showEvent(QShowEvent* event) override;

private:
  QWidget* page(const std::vector<std::pair<const char*, const char*>>& left,
                const std::vector<std::pair<const char*, const char*>>& right);
  std::unique_ptr<TSalesContactInformation> FContact;
  QTabWidget* FPages;
  QDialogButtonBox* FButtons;
  std::vector<TMOXPropertyEdit*> FEdits;  // in tab order
};

/// Runs the dialog over parent on contact and entity; OK writes what it shows back into them
/// and gives true, Cancel leaves them as they were.
bool RunSalesContactForm(TSalesContact& contact, TCompanyContact& entity, QWidget* parent);

/// Setup > Zor Planner, in every window: edits the program's sales contact in the dialog.
/// What the user confirmed with OK is shown by the contact data set and written to the sales
/// contact file at once (atomically); Cancel changes nothing. False on Cancel. A file that
/// cannot be written throws, naming it; the edit is then kept and still counts as unsaved.
bool EditSalesContact(TDataContainer& container, QWidget* parent);

}  // namespace zor
