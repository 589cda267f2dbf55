// The planner wizard: the modal dialog in which the user states the customer's requirements page
// by page. Every field is bound to a property of the form's own planner controller; the form
// decides only which pages and fields show, and on Finish builds and saves the quote.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QDialog>
#include <QStringList>
#include <QTimer>

class QBoxLayout;
class QLabel;
class QVBoxLayout;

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

/// The planner wizard form (TfrmZorWizard). It carries its own planner controller
/// (ZorPlannerController21) and quote data set (QuoteDataset1) wired to the container's tables;
/// the opener loads a planner into it, shows it, and on OK takes the state and the quote over.
class TfrmZorWizard : public QDialog {
  Q_OBJECT
public:
  explicit TfrmZorWizard(TDataContainer& container, QWidget* parent = nullptr);
  ~TfrmZorWizard() override;

  /// The layouts and the main window's topic order.
  static const QStringList& LayoutNames();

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
  /// Chooses the pages to walk ("Default", "Feeds", ...).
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
  QLabel* RunningPriceLabel() const { return FPriceLabel; }
  QLabel* DeadEndLabel() const { return FDeadEndLabel; }
  QLabel* TitleLabel() const { return FTitle; }

  // ---- the controls, for the opener's tests and the screenshots -------------------------------
  TCustomPropertyEdit* Edit(const std::string& prop) const;
  TEIDbEdit* ContactEdit(const std::string& field) const;
  TOptionsGrid* OptionsGrid() const { return FOptionsGrid; }
  TOptionsGrid* SparesGrid() const { return FSparesGrid; }
  TVelmarImage* AntennaImage() const { return FAntennaImage; }
  TPictureView* FeedImage() const { return FFeedImage; }
  TPictureView* ControllerImage() const { return FControllerImage; }
  TVelmarListView* FeedDescription() const { return FFeedDescription; }
  TVelmarListView* AntennaBullets() const { return FAntennaBullets; }
  /// The feeds and antennas the answers so far offer, with their prices.
  TVelmarListView* FeedParts() const { return FFeedParts; }
  TVelmarListView* AntennaParts() const { return FAntennaParts; }
  TVelmarLabel* DeIceMessage() const { return FDeIceMessage; }
  QLabel* TypeApprovedFeedMessage() const { return FTypeApprovedFeed; }
  QLabel* MotorNotAvailableMessage() const { return FMotorNotAvailable; }
  QLabel* DehydratorMessage() const { return FDehydratorMessage; }
  QWidget* MotorizationPanel() const { return FMotorPanel; }
  const QList<QLabel*>& RunsHeadings() const { return FRunsHeadings; }

  void reject() override;

private:
  void BuildPages();
  TWizardPage* NewPage(const char* name, const char* title, QBoxLayout** column,
                       QBoxLayout** pictureSlot = nullptr);
  TCustomPropertyEdit* AddEdit(QBoxLayout* column, const char* prop, const char* caption,
                               const char* noMatch = "");
  TPartEdit* AddPartEdit(QBoxLayout* column, const char* prop, const char* caption);
  void Wire(TCustomPropertyEdit* edit);
  void AlignCaptions(const QList<TCustomPropertyEdit*>& edits);
  /// A list of the parts a part edit offers, with prices; a click on a row chooses the part.
  TVelmarListView* NewOfferedParts(QBoxLayout* column, const char* name, TCustomPropertyEdit* edit);
  void ShowOfferedParts(TVelmarListView* list, const TCustomPropertyEdit& edit);
  void ShowAntennaPicture(QBoxLayout* slot);
  void ShowFeedPicture(QBoxLayout* slot);
  void MovePicture(QWidget* picture, QBoxLayout* slot);

  void RunPageRules();
  void RunDeIceRule();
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
  std::map<std::string, TCustomPropertyEdit*> FEdits;
  std::map<std::string, TEIDbEdit*> FContactEdits;
  TOptionsGrid* FOptionsGrid = nullptr;
  TOptionsGrid* FSparesGrid = nullptr;
  TVelmarImage* FAntennaImage = nullptr;
  TPictureView* FFeedImage = nullptr;
  TPictureView* FControllerImage = nullptr;
  QBoxLayout* FAntennaSlot = nullptr;
  QBoxLayout* FFeedSlot = nullptr;
  TVelmarListView* FFeedDescription = nullptr;
  TVelmarListView* FAntennaBullets = nullptr;
  TVelmarListView* FFeedParts = nullptr;
  TVelmarListView* FAntennaParts = nullptr;
  std::unique_ptr<TExplorerImages> FPercentIcons;
  TVelmarLabel* FDeIceMessage = nullptr;
  QLabel* FTypeApprovedFeed = nullptr;
  QLabel* FMotorNotAvailable = nullptr;
  QLabel* FMotorUpgradeText = nullptr;
  QLabel* FDehydratorMessage = nullptr;
  QWidget* FMotorPanel = nullptr;
  QList<QLabel*> FRunsHeadings;
  QList<TCustomPropertyEdit*> FHeatingEdits;
  /// The property edits in the order they stand on the pages.
  std::vector<TCustomPropertyEdit*> FEditOrder;
};

/// Opens the wizard as the main window does: checks the data connections (listing the missing
/// ones in a message and returning false), starts a new planner or loads the open planner,
/// chooses the layout, runs the dialog and on OK hands the planner and the rebuilt quote to the
/// documents. True when the user finished.
bool RunZorWizard(TDataContainer& container, TPlannerDocument& planner, TQuoteDocument& quote,
                  bool newPlanner, const QString& layout = "Default", QWidget* parent = nullptr);

}  // namespace zor
