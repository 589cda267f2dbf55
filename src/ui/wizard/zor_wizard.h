// The planner wizard: the modal dialog in which the user states the customer's requirements page
// by page. Every field is bound to a property of the form's own planner controller; the form
// decides only which pages and fields show, and on Finish builds and saves the quote.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QDialog>
#include <QTimer>

class QBoxLayout;
class QLabel;

namespace zor {

class TAttachPropDataSet;
class TCustomPropertyEdit;
class TDataContainer;
class TEIDbEdit;
class TExplorerImages;
class TOptionsGrid;
class TLOMQuoteList;
class TPageWizard;
class TPartEdit;
class TPartList;
class TPlannerDocument;
class TQuoteDocument;
struct TQuoteRebuild;
class TPictureView;
class TQuoteDataset;
class TRunningPrice;
class TVelmarGroupBox;
class TVelmarImage;
class TVelmarLabel;
class TVelmarListView;
class TWizardPage;
class TZorPlannerController2;
struct TWizardField;
struct TWizardPageSpec;

/// The planner wizard form (TfrmZorWizard). It carries its own planner controller
/// (ZorPlannerController21) and quote data set (QuoteDataset1) wired to the container's tables;
/// the opener loads a planner into it, shows it, and on OK takes the state and the quote over.
/// Its pages are built from the page table (wizard_pages.h); every control is named, a field
/// after its property, so that tests and screenshots find it with findChild.
class TfrmZorWizard : public QDialog {
  Q_OBJECT
public:
  explicit TfrmZorWizard(TDataContainer& container, QWidget* parent = nullptr);
  ~TfrmZorWizard() override;

  TZorPlannerController2& Planner() const { return *FPlanner; }
  TQuoteDataset& Quote() const { return *FQuote; }
  TAttachPropDataSet& ContactInfo() const { return *FContactInfo; }
  TPageWizard& Wizard() const { return *FWizard; }
  /// "No Data Connection for ..." per data list the controller lacks (filled at creation).
  const std::vector<std::string>& MissingConnections() const { return FMissing; }

  /// Resets the controller as a new planner (the wizard's starting values).
  void StartNewPlanner();
  /// Loads another planner's state through its planner image.
  void LoadPlanner(const TZorPlannerController2& from);
  /// Chooses the pages to walk: a layout of the page table ("Default", "Feeds", ...).
  void SetLayout(const QString& name);
  /// Whether the planner (or its contact data) differs from what it was when loaded or reset.
  bool HasChanges() const;
  /// After OK: stores the wizard's state into planner and copies the built quote into the
  /// planner's destination (the container's quote unless planner has its own).
  void TakeOver(TZorPlannerController2& planner, TQuoteDataset& destination) const;
  /// The open quote that Finish rebuilds, keeping the lines the user added to it; nullptr:
  /// Finish leaves the built quote as it is.
  void SetQuoteDocument(TQuoteDocument* quote) { FQuoteDocument = quote; }
  /// After OK: hands what Finish produced to the documents: the planner, and the rebuilt quote
  /// of the quote document set; each notes the file Finish wrote it to.
  void TakeOver(TPlannerDocument& planner) const;

  /// The user guide's section of the active page (Help and F1 open it).
  QString HelpAnchor() const;

  /// Computes the running price now (changes schedule it for the next event-loop pass).
  void UpdateRunningPrice();
  double RunningTotal() const { return FRunningTotal; }
  QString RunningPriceText() const;

  void reject() override;

private:
  void BuildPage(const TWizardPageSpec& spec);
  /// The page's frame and the column its fields stand in; the slot its picture goes into.
  TWizardPage* NewPage(const TWizardPageSpec& spec, QBoxLayout** column, QBoxLayout** pictureSlot);
  TCustomPropertyEdit* NewEdit(const TWizardField& field, QWidget* parent);
  void AddContactGrid(const TWizardPageSpec& spec, QBoxLayout* column);
  void AddCableRows(const TWizardPageSpec& spec, QBoxLayout* column);
  TOptionsGrid* AddPartsGrid(TWizardPage* page, QBoxLayout* column, TPartList* parts, const char* name,
                             const char* spoken);
  /// What a page shows besides its fields: messages, lists of parts, descriptions.
  void AddPageContent(const TWizardPageSpec& spec, TWizardPage* page, QBoxLayout* column);
  void AddPicture(const TWizardPageSpec& spec, TWizardPage* page, QBoxLayout* slot);
  QLabel* AddMessage(QBoxLayout* column, const char* name, const QString& text, int at = -1);
  void AlignCaptions(const QList<TCustomPropertyEdit*>& edits);
  void AlignPageCaptions(const TWizardPageSpec& spec);
  /// A list of the parts a part edit offers, with prices; a click on a row chooses the part.
  TVelmarListView* NewOfferedParts(QBoxLayout* column, const char* name, TCustomPropertyEdit* edit);
  void ShowOfferedParts(TVelmarListView* list, const TCustomPropertyEdit& edit);
  void MovePicture(QWidget* picture, QBoxLayout* slot);
  TCustomPropertyEdit* Field(const char* prop) const;

  void RunPageRules();
  void RunFeedPictureRule();
  void RunControllerPictureRule();
  void RunDeadEndRule();
  void ShowDeadEnd();
  void OpenContactInfo();
  void Finish();
  void MarkPriceDirty();
  std::vector<std::uint8_t> Image() const;
  void Snapshot();

  TDataContainer& FContainer;
  std::unique_ptr<TQuoteDataset> FQuote;
  std::unique_ptr<TZorPlannerController2> FPlanner;
  std::unique_ptr<TAttachPropDataSet> FContactInfo;
  std::unique_ptr<TRunningPrice> FRunningPrice;
  std::vector<std::string> FMissing;
  std::vector<std::uint8_t> FOpenedImage;
  TQuoteDocument* FQuoteDocument = nullptr;
  /// What Finish built and the rebuild of the open quote from it.
  std::unique_ptr<TLOMQuoteList> FBuilt;
  std::unique_ptr<TQuoteRebuild> FRebuild;
  /// The files Finish wrote (empty: not written).
  std::string FSavedPlanner;
  std::string FSavedQuote;
  std::string FFeedPictureFile;
  std::string FControllerPictureFile;
  double FRunningTotal = 0;
  QString FRunningError;
  QTimer FPriceTimer;

  TPageWizard* FWizard = nullptr;
  QLabel* FTitle = nullptr;
  QLabel* FPriceLabel = nullptr;
  QLabel* FDeadEndLabel = nullptr;
  /// The fields by property, and the other controls the page rules show and hide by name.
  std::map<std::string, TCustomPropertyEdit*> FEdits;
  std::map<std::string, TEIDbEdit*> FContactEdits;
  std::map<std::string, QList<QWidget*>> FRuled;
  TOptionsGrid* FOptionsGrid = nullptr;
  TOptionsGrid* FSparesGrid = nullptr;
  TVelmarImage* FAntennaImage = nullptr;
  TPictureView* FFeedImage = nullptr;
  TPictureView* FControllerImage = nullptr;
  TVelmarListView* FFeedDescription = nullptr;
  TVelmarListView* FFeedParts = nullptr;
  TVelmarListView* FAntennaParts = nullptr;
  std::unique_ptr<TExplorerImages> FPercentIcons;
  TVelmarLabel* FDeIceMessage = nullptr;
};

/// Opens the wizard as the main window does: checks the data connections (listing the missing
/// ones in a message and returning false), starts a new planner or loads the open planner,
/// chooses the layout, runs the dialog and on OK hands the planner and the rebuilt quote to the
/// documents. True when the user finished.
bool RunZorWizard(TDataContainer& container, TPlannerDocument& planner, TQuoteDocument& quote,
                  bool newPlanner, const QString& layout = "Default", QWidget* parent = nullptr);

}  // namespace zor
