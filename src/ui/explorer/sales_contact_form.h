// The sales contact dialog: the account manager and the seller's company address printed on
// every quotation, edited on copies that the caller takes back only on OK.
#pragma once

#include <memory>
#include <vector>

#include <QDialog>

#include "persist/form_registry.h"

class QDialogButtonBox;
class QTabWidget;

namespace zor {

class TMOXPropertyEdit;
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

/// Registers the dialog under "TfrmSalesContactInformation" for the sales contact
/// component's EditSalesContact, and unregisters it when destroyed.
class TSalesContactFormRegistration {
public:
  TSalesContactFormRegistration();
  ~TSalesContactFormRegistration();
  TSalesContactFormRegistration(const TSalesContactFormRegistration&) = delete;
  TSalesContactFormRegistration& operator=(const TSalesContactFormRegistration&) = delete;
};

/// A Qt dialog as the core's modal form: components found by a lookup the dialog supplies.
class TQtModalForm : public TModalForm {
public:
  TQtModalForm(std::unique_ptr<QDialog> dialog, std::function<TComponent*(std::string_view)> find)
      : FDialog(std::move(dialog)), FFind(std::move(find)) {}
  TComponent* FindComponent(std::string_view name) override { return FFind ? FFind(name) : nullptr; }
  TModalResult ShowModal() override;
  QDialog& Dialog() const { return *FDialog; }

private:
  std::unique_ptr<QDialog> FDialog;
  std::function<TComponent*(std::string_view)> FFind;
};

}  // namespace zor
