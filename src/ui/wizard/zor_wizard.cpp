#include "ui/wizard/zor_wizard.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QShortcut>
#include <QVBoxLayout>

#include "quote/list_dataset.h"
#include "catalog/money.h"
#include "persist/app_dir.h"
#include "persist/file_resolve.h"
#include "persist/stream.h"
#include "shell/core/new_planner.h"
#include "planner/planner_controller.h"
#include "shell/core/data_container.h"
#include "shell/core/dataset_fields.h"
#include "shell/core/planner_document.h"
#include "shell/core/quote_document.h"
#include "shell/core/quote_rebuild.h"
#include "shell/core/running_price.h"
#include "ui/explorer/catalog_models.h"
#include "ui/widgets/accessible_names.h"
#include "ui/widgets/chrome.h"
#include "ui/widgets/db_edit.h"
#include "ui/widgets/guide_anchor.h"
#include "ui/widgets/part_edit.h"
#include "ui/widgets/planner_views.h"
#include "ui/widgets/prompts.h"
#include "ui/widgets/user_guide.h"
#include "ui/wizard/options_grid.h"
#include "ui/wizard/page_wizard.h"

namespace zor {

namespace {

const char* const kFeedHeaterNote = "  (Includes Feed Heater)";

QLabel* messageLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
  return label;
}

bool yesOrOptional(TZor2IncludeMotorization v) { return v == Yes || v == Optional; }

/// What to change when a field's value list offers nothing: the answers its values are
/// computed from, those on the same page first.
QString deadEndAdvice(const std::string& prop) {
  static const std::map<std::string, const char*> advice = {
      {"AntennaSize", "The data set offers no antenna size."},
      {"TypeApproval", "Go back and choose another antenna size."},
      {"Band", "Go back and choose another antenna size or type approval."},
      {"Polarization", "Go back and choose another frequency band or antenna size."},
      {"FeedSystem", "Go back and choose another polarization, frequency band or antenna size."},
      {"MotorSpeed", "Go back and choose another antenna size."},
      {"MotorVoltage",
       "Choose another satellite tracking or motor speed on this page, or go back and choose "
       "another antenna size."},
      {"PipeMount", "Go back and choose another antenna size."},
      {"DeIce", "Go back and choose no antenna heating, or another antenna size."},
      {"DeIceType", "Choose another reflector heating, or go back and choose another antenna size."},
      {"DeIceOptions",
       "Choose another reflector heating or de-icing type, or go back and choose another "
       "antenna size."},
      {"AntiIceController", "Choose other anti-icing options on this page."},
      {"DehydratorVoltage", "Go back and choose another antenna size, or no dehydrator."},
      {"AntennaSelection",
       "Go back and choose another antenna size, type approval, frequency band or "
       "motorization."}};
  const auto it = advice.find(prop);
  return it != advice.end() ? QString(it->second) : QString("Go back and change an earlier answer.");
}

/// The part number of an offered value: a value may carry a note after its part number.
std::string offeredPartNo(const std::string& value) { return value.substr(0, value.find(' ')); }

}  // namespace

const QStringList& TfrmZorWizard::LayoutNames() {
  static const QStringList names = {"Default",        "ContactInformation", "AntennaSize",
                                    "FrequencyBand",  "Feeds",              "Motorization",
                                    "AntennaHeating", "Spares",             "IFLCable",
                                    "Dehydrator",     "AntennaSelection"};
  return names;
}

TfrmZorWizard::TfrmZorWizard(TDataContainer& container, QWidget* parent)
    : QDialog(parent),
      FContainer(container),
      FQuote(std::make_unique<TQuoteDataset>()),
      FPlanner(std::make_unique<TZorPlannerController2>()),
      FContactInfo(std::make_unique<TAttachPropDataSet>()),
      FRunningPrice(std::make_unique<TRunningPrice>(container)) {
  setObjectName("frmZorWizard");
  setWindowTitle("Zor Planner Wizard");
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  setSizeGripEnabled(true);

  FPlanner->SetName("ZorPlannerController21");
  FQuote->SetName("QuoteDataset1");
  FQuote->MakeCopies = true;
  FQuote->CheckAvailability = false;
  FQuote->LOMNodeData = &container.LOMNodeData1;
  FQuote->AddCharges = &container.AddChargesData1;
  ConnectPlanner(*FPlanner, container, *FQuote);
  FPlanner->SetDestinationQDS(&container.QuoteDataset1);
  FContactInfo->SetName("ContactInfo");
  FContactInfo->DeclareFields(WizardContactFields());

  FPriceTimer.setSingleShot(true);
  FPriceTimer.setInterval(0);
  connect(&FPriceTimer, &QTimer::timeout, this, &TfrmZorWizard::UpdateRunningPrice);

  // Header strip: a small picture and the active page's title.
  auto* header = new QWidget(this);
  header->setAutoFillBackground(true);
  QPalette hp = header->palette();
  hp.setColor(QPalette::Window, hp.color(QPalette::Base));
  header->setPalette(hp);
  auto* headerLayout = new QHBoxLayout(header);
  headerLayout->setContentsMargins(0, 0, 8, 0);
  auto* logo = new TPictureView(header);
  logo->setMinimumSize(42, 42);
  logo->setFixedSize(42, 42);
  logo->LoadFromFile(QString::fromStdString(resolvePath(applicationDir() + "images/splash.png")));
  FTitle = new QLabel(header);
  QFont titleFont("Arial");
  titleFont.setPixelSize(16);
  titleFont.setBold(true);
  FTitle->setFont(titleFont);
  headerLayout->addWidget(logo);
  headerLayout->addWidget(FTitle, 1);
  header->setMinimumHeight(42);

  FWizard = new TPageWizard(this);
  FPriceLabel = new QLabel(this);
  FPriceLabel->setObjectName("RunningPrice");
  FDeadEndLabel = messageLabel(QString(), this);
  FDeadEndLabel->setObjectName("DeadEndHint");
  QPalette dp = FDeadEndLabel->palette();
  dp.setColor(QPalette::WindowText, QColor(160, 0, 0));
  FDeadEndLabel->setPalette(dp);
  FDeadEndLabel->hide();

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 8, 8);
  layout->addWidget(header);
  auto* body = new QVBoxLayout;
  body->setContentsMargins(8, 0, 0, 0);
  body->addWidget(FWizard, 1);
  layout->addLayout(body, 1);
  // The dead-end hint and the running price sit between the pages and the buttons.
  FWizard->AddStatusWidget(FDeadEndLabel);
  FWizard->AddStatusWidget(FPriceLabel);

  BuildPages();
  NameControls(this);

  connect(FWizard, &TPageWizard::changed, this, [this] {
    TWizardPage* p = FWizard->ActivePage();
    if (p) FTitle->setText(p->Title());
    // A shared picture shows only on a page that placed it.
    for (QWidget* picture : {static_cast<QWidget*>(FAntennaImage), static_cast<QWidget*>(FFeedImage)})
      picture->setVisible(p && p->isAncestorOf(picture));
    ShowDeadEnd();
  });
  connect(FWizard, &TPageWizard::finishClicked, this, &TfrmZorWizard::Finish);
  connect(FWizard, &TPageWizard::cancelClicked, this, &TfrmZorWizard::reject);
  connect(FWizard, &TPageWizard::helpClicked, this, [this] { ShowUserGuide(this, HelpAnchor()); });
  // Escape cancels from any field (an open value list takes it first, to close itself).
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, &TfrmZorWizard::reject);

  // Creation: contact data, type-approval text, the missing-connection list.
  OpenContactInfo();
  if (auto* ta = Edit("TypeApproval")) ta->RefreshText();
  FPlanner->CheckDataConnections(FMissing);

  FPlanner->OnChange = [this](TObject*) {
    RunPageRules();
    MarkPriceDirty();
  };
  FPlanner->OnAntennaChange = [this](TObject*) {
    FWizard->SetInclude(FWizard->PageByName("wzrdpageAntennaMountScreen"),
                        FPlanner->AntennaMountAvailable());
  };
  FPlanner->OnMotorizationChange = [this](TObject*) {
    if (auto* e = Edit("MotorUpgrade")) e->RefreshText();
  };
  FPlanner->OnWizardLoaded = [this](TObject*) {
    FWizard->Reactivate();
    FContactInfo->Close();
    OpenContactInfo();
  };

  FWizard->SetLayout("Default");
  RunPageRules();
  setMinimumSize(QSize(660, 436).expandedTo(minimumSizeHint()));
  resize(QSize(652, 411).expandedTo(sizeHint()));
}

TfrmZorWizard::~TfrmZorWizard() {
  FPriceTimer.stop();
  FPlanner->OnChange = nullptr;
  FPlanner->OnAntennaChange = nullptr;
  FPlanner->OnMotorizationChange = nullptr;
  FPlanner->OnWizardLoaded = nullptr;
  // The controls unregister from the controller as they go: they must go while it exists.
  for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) delete w;
}

// ---- pages --------------------------------------------------------------------------------------

TWizardPage* TfrmZorWizard::NewPage(const char* name, const char* title, QBoxLayout** column,
                                    QBoxLayout** pictureSlot) {
  auto* page = FWizard->AddPage(new TWizardPage(name, title));
  auto* pageLayout = new QVBoxLayout(page);
  pageLayout->setContentsMargins(0, 0, 0, 0);
  auto* frame = new TVelmarGroupBox(page);
  frame->setObjectName(QString(name) + "Frame");
  frame->SetBorderWidth(5);
  pageLayout->addWidget(frame);
  auto* row = new QHBoxLayout(frame);
  auto* col = new QVBoxLayout;
  col->setSpacing(4);
  row->addLayout(col, 3);
  if (pictureSlot) {
    *pictureSlot = new QVBoxLayout;
    row->addLayout(*pictureSlot, 2);
  }
  frame->SetInnerBorder(10);
  frame->Loaded();
  *column = col;
  return page;
}

void TfrmZorWizard::Wire(TCustomPropertyEdit* edit) {
  // Captions stand on the page's own background.
  edit->SetLabelColor(Qt::transparent);
  edit->OnEnter = [this] { FWizard->Advance(); };
  connect(&edit->LineEdit(), &QLineEdit::textChanged, this, &TfrmZorWizard::MarkPriceDirty);
}

TCustomPropertyEdit* TfrmZorWizard::AddEdit(QBoxLayout* column, const char* prop,
                                            const char* caption, const char* noMatch) {
  auto* edit = new TMOXPropertyEdit(column->parentWidget());
  edit->setObjectName(prop);
  edit->SetCaption(caption);
  edit->NoMatchMsg = noMatch;
  edit->Bind(FPlanner.get(), prop);
  edit->OnPropChange = [this](TCustomPropertyEdit&) { MarkPriceDirty(); };
  Wire(edit);
  column->addWidget(edit);
  FEdits[prop] = edit;
  FEditOrder.push_back(edit);
  return edit;
}

TPartEdit* TfrmZorWizard::AddPartEdit(QBoxLayout* column, const char* prop, const char* caption) {
  auto* edit = new TPartEdit(column->parentWidget());
  edit->setObjectName(prop);
  edit->SetCaption(caption);
  edit->ErrorMessage = TPartEdit::NoMatchingPart;
  edit->NoMatchMsg = TPartEdit::NoMatchingPart;
  TLOMNodeData* catalog = &FContainer.LOMNodeData1;
  edit->SetListOfMaterials(catalog, [catalog](const std::string& partNo) -> std::optional<std::string> {
    const int i = catalog->IndexOfPartNo(partNo);
    if (i < 0) return std::nullopt;
    return std::string(catalog->PartList().Entry(i)->Desc());
  });
  edit->Bind(FPlanner.get(), prop);
  edit->OnPropChange = [this](TCustomPropertyEdit&) { MarkPriceDirty(); };
  edit->setMinimumHeight(edit->EditLineHeight() * 3);
  Wire(edit);
  column->addWidget(edit);
  FEdits[prop] = edit;
  FEditOrder.push_back(edit);
  return edit;
}

TVelmarListView* TfrmZorWizard::NewOfferedParts(QBoxLayout* column, const char* name,
                                                TCustomPropertyEdit* edit) {
  auto* list = new TVelmarListView(column->parentWidget());
  list->setObjectName(name);
  list->setAccessibleName("Parts for " + CaptionOf(edit->Caption()));
  list->setHeaderLabels({"Part #", "Description", "Price"});
  list->SetFlat(TFlatStyle::fsBevel);
  list->SetLOMNodeData(&FContainer.LOMNodeData1);
  list->SetUpdatePriceColumn(true);
  list->SmallImages = [this](int index) {
    if (!FPercentIcons) FPercentIcons = std::make_unique<TExplorerImages>();
    return index < FPercentIcons->Count() ? QIcon(FPercentIcons->Image(index)) : QIcon();
  };
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setWordWrap(false);
  list->setTextElideMode(Qt::ElideRight);
  list->header()->setStretchLastSection(false);
  list->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  list->header()->setSectionResizeMode(1, QHeaderView::Stretch);
  list->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
  // Header and about four rows: the description list below keeps the rest of the page.
  list->setMaximumHeight(list->fontMetrics().height() * 6 + 12);
  column->addWidget(list);
  // Choosing a row chooses that part, as choosing it from the field's list does.
  connect(list, &QTreeWidget::itemClicked, this, [edit](QTreeWidgetItem* item) {
    const QString partNo = item->data(0, TVelmarListView::kPartRole).toString();
    if (partNo.isEmpty() || edit->Text().startsWith(partNo)) return;
    for (const std::string& value : edit->Items())
      if (offeredPartNo(value) == partNo.toStdString()) {
        edit->PopUpChosen(QString::fromStdString(value));
        return;
      }
  });
  return list;
}

void TfrmZorWizard::ShowOfferedParts(TVelmarListView* list, const TCustomPropertyEdit& edit) {
  std::vector<std::string> parts;
  if (edit.Editor() && !offersNothing(*edit.Editor(), edit.Items()))
    for (const std::string& value : edit.Items()) parts.push_back(offeredPartNo(value));
  list->ShowParts(parts);
  // The property's value, not the field's text: a choice is stored before the field shows it.
  const std::string chosen = edit.Editor() ? offeredPartNo(edit.Editor()->GetValue()) : std::string();
  QTreeWidgetItem* current = nullptr;
  for (int i = 0; i < list->topLevelItemCount(); ++i)
    if (list->topLevelItem(i)->data(0, TVelmarListView::kPartRole).toString().toStdString() == chosen)
      current = list->topLevelItem(i);
  list->setCurrentItem(current);
  if (!current) list->clearSelection();
}

void TfrmZorWizard::AlignCaptions(const QList<TCustomPropertyEdit*>& edits) {
  // Same text column on a page: pad the shorter captions' gaps.
  int widest = 0;
  for (TCustomPropertyEdit* e : edits)
    widest = std::max(widest, QFontMetrics(e->CaptionFont()).horizontalAdvance(e->Caption()));
  for (TCustomPropertyEdit* e : edits)
    e->SetLabelSpace(5 + widest - QFontMetrics(e->CaptionFont()).horizontalAdvance(e->Caption()));
}

void TfrmZorWizard::MovePicture(QWidget* picture, QBoxLayout* slot) {
  if (!slot) return;
  if (QWidget* holder = picture->parentWidget(); holder && holder->layout()) {
    for (QBoxLayout* l : holder->findChildren<QBoxLayout*>())
      if (l->indexOf(picture) >= 0) l->removeWidget(picture);
  }
  slot->addWidget(picture, 1);
  picture->show();
  picture->update();
}

void TfrmZorWizard::ShowAntennaPicture(QBoxLayout* slot) {
  MovePicture(FAntennaImage, slot);
  FAntennaSlot = slot;
}

void TfrmZorWizard::ShowFeedPicture(QBoxLayout* slot) {
  MovePicture(FFeedImage, slot);
  FFeedSlot = slot;
}

void TfrmZorWizard::BuildPages() {
  QBoxLayout* col = nullptr;
  QBoxLayout* pic = nullptr;
  FAntennaImage = new TVelmarImage(this);
  FAntennaImage->setObjectName("AntennaImage");
  FAntennaImage->SetImageInfo(&FContainer.ImageInfo1);
  FAntennaImage->SetZorController(FPlanner.get());
  FFeedImage = new TPictureView(this);
  FFeedImage->setObjectName("FeedImage");
  FAntennaImage->hide();
  FFeedImage->hide();
  auto antennaPage = [this](TWizardPage* page, QBoxLayout* slot) {
    page->OnPreActivate = [this, slot](TWizardPage&) { ShowAntennaPicture(slot); };
  };

  // 1 Contact information: data-aware edits in two columns of label and field.
  {
    TWizardPage* page = NewPage("wzrdpageContactInformation", "Contact Information", &col);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    const std::pair<const char*, const char*> fields[] = {
        {"Company Name:", "CompanyName"}, {"Country:", "Country"}, {"State:", "State"},
        {"Address1:", "Address1"},        {"Address2:", "Address2"}, {"City:", "City"},
        {"Contact:", "Contact"},          {"Zip:", "ZipCode"},     {"Phone:", "Phone"},
        {"Fax:", "Fax"},                  {"Proposal No.:", "ProposalNumber"},
        {"Job No.:", "JobNumber"}};
    int row = 0;
    for (const auto& [caption, field] : fields) {
      auto* edit = new TEIDbEdit(col->parentWidget());
      edit->setObjectName(QString("edt") + field);
      TEIBorder border;
      border.Color = edit->palette().color(QPalette::Base);
      border.Flat = false;
      border.Focused = TEIBorderStyle::bsBevel;
      border.UnFocused = TEIBorderStyle::bsBevel;
      edit->SetBorder(border);
      auto* label = new QLabel(caption, col->parentWidget());
      label->setBuddy(edit);
      grid->addWidget(label, row, 0);
      grid->addWidget(edit, row, 1);
      FContactEdits[field] = edit;
      ++row;
    }
    grid->setColumnStretch(1, 1);
    col->addLayout(grid);
    col->addStretch(1);
    (void)page;
  }

  // 2 Antenna size.
  {
    TWizardPage* page = NewPage("wzrdpgeAntennaSize", "Antenna Size", &col, &pic);
    auto* size = AddEdit(col, "AntennaSize", "Antenna Size:");
    auto* approval = AddEdit(col, "TypeApproval", "Type Approval:");
    AlignCaptions({size, approval});
    col->addStretch(1);
    antennaPage(page, pic);
  }
  // 3 Frequency band.
  {
    TWizardPage* page = NewPage("wzrdPageFrequencyBand", "Frequency Band", &col, &pic);
    auto* band = AddEdit(col, "Band", "Frequency Band:", "No Frequency Band for Antenna Size");
    col->addStretch(1);
    (void)band;
    antennaPage(page, pic);
  }
  // 4 Polarization.
  {
    TWizardPage* page = NewPage("wzrdpagePolarization", "Feed Polarization Requirements", &col, &pic);
    auto* pol = AddEdit(col, "Polarization", "Polarization:",
                        "No Polarization Feed for Band and AntennaSize");
    FTypeApprovedFeed = messageLabel("A feed system is included as part of a type approved antenna.",
                                     col->parentWidget());
    col->addWidget(FTypeApprovedFeed);
    col->addStretch(1);
    (void)pol;
    page->OnPreActivate = [this, pic](TWizardPage&) { ShowFeedPicture(pic); };
  }
  // 5 Feed selection.
  {
    TWizardPage* page = NewPage("wzrdpageSelectAvailableFeed", "Feed Selection", &col, &pic);
    auto* feed = AddPartEdit(col, "FeedSystem", "Feed System: ");
    FFeedParts = NewOfferedParts(col, "FeedParts", feed);
    FFeedDescription = new TVelmarListView(col->parentWidget());
    FFeedDescription->setObjectName("FeedDescription");
    FFeedDescription->setAccessibleName("Feed Description");
    FFeedDescription->setHeaderLabels({"Feed Description"});
    FFeedDescription->SetFlat(TFlatStyle::fsBevel);
    col->addWidget(FFeedDescription, 1);
    feed->OnPropChange = [this](TCustomPropertyEdit& e) {
      // Refilled whenever the edit reports, whatever part it showed before.
      FFeedDescription->ShowPart(std::string(), nullptr, nullptr);
      FFeedDescription->ShowPart(e.Text().toStdString(), &FContainer.DescData1,
                                 &FContainer.DescParts1);
      MarkPriceDirty();
    };
    page->OnPreActivate = [this, pic](TWizardPage&) { ShowFeedPicture(pic); };
  }
  // 6 Motorization.
  {
    TWizardPage* page = NewPage("wzrdpageMotorization", "Motorization Selection", &col);
    FMotorPanel = new QWidget(col->parentWidget());
    FMotorPanel->setObjectName("MotorizationPanel");
    auto* panel = new QVBoxLayout(FMotorPanel);
    panel->setContentsMargins(0, 0, 0, 0);
    auto* include = AddEdit(panel, "IncludeMotorization", "Motorization:");
    FMotorUpgradeText = messageLabel(
        "The pedestal will be supplied with AZ/EI Pipe Struts/Manually Adjustable Actuators.  "
        "Bearings will be installed in the mounts such that the pedestal can meet either "
        "requirement noted below.  Do you want to be able to upgrade the antenna to be motorized?",
        FMotorPanel);
    panel->addWidget(FMotorUpgradeText);
    auto* upgrade = AddEdit(panel, "MotorUpgrade", "Motorization Upgradeable:");
    AlignCaptions({include, upgrade});
    FMotorUpgradeText->hide();
    upgrade->hide();
    col->addWidget(FMotorPanel);
    FMotorNotAvailable = messageLabel(
        "Motorization is not available according to your system requirements.", col->parentWidget());
    col->addWidget(FMotorNotAvailable);
    col->addStretch(1);
    (void)page;
  }
  // 7 Motorization (continued).
  {
    TWizardPage* page =
        NewPage("wzrdpageMotorizationContinued", "Motorization Selection (continued)", &col, &pic);
    auto* tracking = AddEdit(col, "MotorTracking", "Satellite Tracking:");
    auto* voltage = AddEdit(col, "MotorVoltage", "Motor Voltage:");
    auto* speed = AddEdit(col, "MotorSpeed", "Motor Speed:");
    auto* cable = AddEdit(col, "MotorCableLength", "Control Cable Length:");
    AlignCaptions({tracking, voltage, speed, cable});
    col->addStretch(1);
    FControllerImage = new TPictureView(col->parentWidget());
    FControllerImage->setObjectName("ControllerImage");
    pic->addWidget(FControllerImage, 1);
    tracking->OnPropChange = [this](TCustomPropertyEdit&) {
      RunControllerPictureRule();
      MarkPriceDirty();
    };
    (void)page;
  }
  // 8 Antenna mount.
  {
    TWizardPage* page = NewPage("wzrdpageAntennaMountScreen", "Antenna Mount Selection", &col, &pic);
    AddEdit(col, "PipeMount", "Antenna Mount:");
    col->addStretch(1);
    antennaPage(page, pic);
  }
  // 9 Antenna heating.
  {
    TWizardPage* page = NewPage("wzrdpageAntennaHeating", "Antenna Heating", &col, &pic);
    auto* heating = AddEdit(col, "AntennaHeating", "Select Antenna Heating");
    auto* feedHeater = AddEdit(col, "FeedHeater", "Feed Heater:", "No Feed Heater for Antenna Size");
    AlignCaptions({heating, feedHeater});
    col->addStretch(1);
    antennaPage(page, pic);
  }
  // 10 Antenna heating (continued).
  {
    TWizardPage* page =
        NewPage("wzrdpageAntennaHeatingContinued", "Antenna Heating (continued)", &col, &pic);
    auto* deIce = AddEdit(col, "DeIce", "Reflector Heating:");
    auto* deIceType = AddEdit(col, "DeIceType", "De-Icing Types:");
    FDeIceMessage = new TVelmarLabel(col->parentWidget());
    FDeIceMessage->setObjectName("DeIceMessage");
    FDeIceMessage->AutoHeight = false;
    FDeIceMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    FDeIceMessage->SetCaptions(
        {"A controller is required with a selection of Anti-icing pads.  Please select a "
         "controller from the list below.",
         "A controller is required with the selection of a Walton Snow Shield.  Please specify "
         "the remote control cable length (in 25 ft. increments).\""});
    FDeIceMessage->SetActiveCaption(0);
    col->addWidget(FDeIceMessage);
    auto* options = AddPartEdit(col, "DeIceOptions", "De-Icing Options");
    auto* controller = AddPartEdit(col, "AntiIceController", "Anti-Icing Controller");
    auto* cable = AddEdit(col, "DeIceControllerCable", "Controller Cable Length:");
    cable->hide();
    FHeatingEdits = {deIce, deIceType, options, controller, cable};
    AlignCaptions(FHeatingEdits);
    col->addStretch(1);
    deIce->OnPropChange = [this](TCustomPropertyEdit&) {
      RunDeIceRule();
      MarkPriceDirty();
    };
    // A kit listed with its feed-heater note is looked up by its part number alone.
    options->OnFilterPart = [](std::string& partNo) {
      if (const auto blank = partNo.find(' '); blank != std::string::npos) partNo.resize(blank);
    };
    options->OnPropChange = [this](TCustomPropertyEdit& e) {
      if (auto* fh = Edit("FeedHeater")) fh->setEnabled(!e.Text().contains(kFeedHeaterNote));
      MarkPriceDirty();
    };
    antennaPage(page, pic);
  }
  // 11, 12 Standard options and spares.
  {
    TWizardPage* page = NewPage("wzrdpageStandardOptions", "Standard Options", &col);
    FOptionsGrid = new TOptionsGrid(FPlanner->StandardOptions(), col->parentWidget());
    FOptionsGrid->setObjectName("OptionsGrid");
    FOptionsGrid->setAccessibleName("Standard Options");
    col->addWidget(FOptionsGrid, 1);
    page->OnPreActivate = [this](TWizardPage&) { FOptionsGrid->Reload(); };
    FOptionsGrid->Model().OnModified = [this] {
      FPlanner->SetModified();
      MarkPriceDirty();
    };
    qobject_cast<TVelmarGroupBox*>(col->parentWidget())->SetInnerBorder(6);
  }
  {
    TWizardPage* page = NewPage("wzrdpageStandardSpares", "Standard Spares", &col);
    FSparesGrid = new TOptionsGrid(FPlanner->StandardSpares(), col->parentWidget());
    FSparesGrid->setObjectName("SparesGrid");
    FSparesGrid->setAccessibleName("Standard Spares");
    col->addWidget(FSparesGrid, 1);
    page->OnPreActivate = [this](TWizardPage&) { FSparesGrid->Reload(); };
    FSparesGrid->Model().OnModified = [this] {
      FPlanner->SetModified();
      MarkPriceDirty();
    };
    qobject_cast<TVelmarGroupBox*>(col->parentWidget())->SetInnerBorder(6);
  }
  // 13 Interfacility link.
  {
    TWizardPage* page = NewPage("wzrdpageIterfacilityLinkCable",
                                "Interfacility Link Cable and RF Waveguide", &col, &pic);
    AddEdit(col, "InterfacilityLink", "Interfacility Cable and RF Waveguide:");
    col->addStretch(1);
    antennaPage(page, pic);
  }
  // 14 Interfacility link (continued): a receive row and a transmit row, each under its
  // headings; the length edits carry the rows' captions, so their texts line up.
  {
    TWizardPage* page = NewPage("wzrdpageIterfacilityLinkCableContinued",
                                "Interfacility Link Cable and RF Waveguide (continued)", &col, &pic);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(2);
    QWidget* parent = col->parentWidget();
    QList<QLabel*> lengthHeadings;
    auto heading = [&](int row, const char* text, int column) {
      auto* l = new QLabel(text, parent);
      QFont f = l->font();
      f.setBold(true);
      l->setFont(f);
      grid->addWidget(l, row, column);
      return l;
    };
    auto cell = [&](int row, int column, const char* prop, const char* caption) {
      auto* e = new TMOXPropertyEdit(parent);
      e->setObjectName(prop);
      e->SetCaption(caption);
      e->Bind(FPlanner.get(), prop);
      e->OnPropChange = [this](TCustomPropertyEdit&) { MarkPriceDirty(); };
      Wire(e);
      grid->addWidget(e, row, column);
      FEdits[prop] = e;
      FEditOrder.push_back(e);
      return e;
    };
    lengthHeadings << heading(0, "Length(ft.)", 0);
    FRunsHeadings << heading(0, "Number of Runs", 1);
    // The run counts have no caption of their own: their names say which row they count.
    auto named = [](TCustomPropertyEdit* e, const QString& name) {
      e->setAccessibleName(name);
      e->LineEdit().setAccessibleName(name);
    };
    auto* receive = cell(1, 0, "LBandCableLength", " Receive RF Cable");
    named(cell(1, 1, "LBandCableRuns", ""), "Receive RF Cable Number of Runs");
    lengthHeadings << heading(2, "Length(ft.)", 0);
    FRunsHeadings << heading(2, "Number of Runs", 1);
    auto* transmit = cell(3, 0, "TransmitWaveGuide", "Transmit WaveGuide:        ");
    named(cell(3, 1, "TransmitWaveGuideRuns", ""), "Transmit WaveGuide Number of Runs");
    AlignCaptions({receive, transmit});
    // A length heading stands over the length's field, past the row's caption.
    for (QLabel* l : lengthHeadings) grid->setAlignment(l, Qt::AlignRight | Qt::AlignBottom);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 1);
    col->addLayout(grid);
    col->addSpacing(6);
    AddEdit(col, "CableRunType", "")->LineEdit().setAccessibleName("Cable Run Type");
    col->addStretch(1);
    antennaPage(page, pic);
  }
  // 15, 16 Dehydrators.
  {
    TWizardPage* page = NewPage("wzrdpageDehydrators", "Dehydrators", &col, &pic);
    AddEdit(col, "IncludeDehydrator", "Dehydrators:");
    FDehydratorMessage = messageLabel(
        "A dehydrator is only required when transmit waveguide is selected.", col->parentWidget());
    col->addWidget(FDehydratorMessage);
    col->addStretch(1);
    antennaPage(page, pic);
  }
  {
    TWizardPage* page = NewPage("wzrdpageDehydratorsContinued", "Dehydrators (continued)", &col, &pic);
    auto* voltage = AddEdit(col, "DehydratorVoltage", "Dehydrator Voltage:");
    auto* tube = AddEdit(col, "DehydratorTubeLength", "Polyethylene Tubing Length");
    AlignCaptions({voltage, tube});
    col->addStretch(1);
    antennaPage(page, pic);
  }
  // 17 Antenna selection.
  {
    TWizardPage* page = NewPage("wzrdpageAntennaSelection", "Antenna Selection", &col, &pic);
    auto* antenna = AddPartEdit(col, "AntennaSelection", "Antenna Selection:");
    FAntennaParts = NewOfferedParts(col, "AntennaParts", antenna);
    FAntennaBullets = new TVelmarListView(col->parentWidget());
    FAntennaBullets->setObjectName("AntennaBullets");
    FAntennaBullets->setAccessibleName("Antenna Description Bullets");
    FAntennaBullets->setHeaderLabels({"Antenna Description Bullets"});
    FAntennaBullets->SetFlat(TFlatStyle::fsBevel);
    FAntennaBullets->SetZorPlannerController(FPlanner.get());
    col->addWidget(FAntennaBullets, 1);
    antennaPage(page, pic);
  }
  // 18 Save.
  {
    TWizardPage* page = NewPage("wzrdpageSave", "Save?", &col, &pic);
    auto* name = AddEdit(col, "WizardFileName", "File Name:");
    name->UpdateOnExit = true;
    col->addStretch(1);
    antennaPage(page, pic);
  }

  for (const QString& l : LayoutNames()) {
    QStringList pages;
    auto range = [&](int from, int to) {
      for (int i = from; i <= to; ++i) pages << FWizard->Page(i - 1)->objectName();
    };
    if (l == "Default") range(1, 18);
    else if (l == "ContactInformation") range(1, 1);
    else if (l == "AntennaSize") range(2, 17);
    else if (l == "FrequencyBand") range(3, 17);
    else if (l == "Feeds") range(4, 5);
    else if (l == "Motorization") range(6, 7), range(17, 17);
    else if (l == "AntennaHeating") range(9, 10);
    else if (l == "Spares") range(11, 12);
    else if (l == "IFLCable") range(13, 14);
    else if (l == "Dehydrator") range(15, 16);
    else if (l == "AntennaSelection") range(17, 17);
    FWizard->AddLayout(l, pages);
  }
}

QString TfrmZorWizard::HelpAnchor() const {
  // The guide has one section per page, headed with the page's title.
  const TWizardPage* p = FWizard->ActivePage();
  return p ? GuideAnchor(p->Title()) : QString();
}

TCustomPropertyEdit* TfrmZorWizard::Edit(const std::string& prop) const {
  const auto it = FEdits.find(prop);
  return it == FEdits.end() ? nullptr : it->second;
}

TEIDbEdit* TfrmZorWizard::ContactEdit(const std::string& field) const {
  const auto it = FContactEdits.find(field);
  return it == FContactEdits.end() ? nullptr : it->second;
}

// ---- rules --------------------------------------------------------------------------------------

void TfrmZorWizard::RunPageRules() {
  TZorPlannerController2& p = *FPlanner;
  TPageWizard& w = *FWizard;
  auto page = [&](const char* name) { return w.PageByName(name); };

  const bool notTypeApproved = !p.TypeApprovalRequired();
  for (QLabel* h : FRunsHeadings) h->setVisible(notTypeApproved);
  Edit("LBandCableRuns")->setVisible(notTypeApproved);
  Edit("TransmitWaveGuideRuns")->setVisible(notTypeApproved);

  const bool snowShield = p.SnowShieldSelected();
  Edit("DeIceControllerCable")->setVisible(snowShield);
  FDeIceMessage->setVisible(snowShield);
  FDeIceMessage->SetActiveCaption(snowShield ? 1 : 0);

  w.SetInclude(page("wzrdpageAntennaHeating"), p.HeatingAvailable());
  w.SetInclude(page("wzrdpageAntennaHeatingContinued"),
               p.HeatingAvailable() && yesOrOptional(p.AntennaHeating()));

  Edit("DeIce")->setVisible(true);
  Edit("DeIceType")->setVisible(p.DeIce() == diHotAirDeicing);

  const bool tx = p.Application() == TX;
  Edit("TransmitWaveGuide")->setEnabled(tx);
  Edit("TransmitWaveGuideRuns")->setEnabled(tx);

  Edit("IncludeDehydrator")->setVisible(tx);
  FDehydratorMessage->setVisible(!tx);
  TWizardPage* dehydrators = page("wzrdpageDehydratorsContinued");
  w.SetInclude(dehydrators, tx);
  if (dehydrators->Include()) w.SetInclude(dehydrators, yesOrOptional(p.IncludeDehydrator()));

  Edit("Polarization")->setVisible(p.IncludeFeed());
  FTypeApprovedFeed->setVisible(!p.IncludeFeed());
  w.SetInclude(page("wzrdpageSelectAvailableFeed"), p.IncludeFeed());

  const bool motorization = p.MotorizationAvailable();
  FMotorPanel->setVisible(motorization);
  FMotorNotAvailable->setVisible(!motorization);
  TWizardPage* motorContinued = page("wzrdpageMotorizationContinued");
  w.SetInclude(motorContinued, motorization);

  w.SetInclude(page("wzrdpageStandardOptions"), p.StandardOptions()->Count() > 0);
  w.SetInclude(page("wzrdpageStandardSpares"), p.StandardSpares()->Count() > 0);

  if (motorContinued->Include())
    w.SetInclude(motorContinued, yesOrOptional(p.IncludeMotorization()));

  w.SetInclude(page("wzrdpageIterfacilityLinkCableContinued"), yesOrOptional(p.InterfacilityLink()));

  FMotorUpgradeText->setVisible(p.CanUpgradeMotorization());
  Edit("MotorUpgrade")->setVisible(p.CanUpgradeMotorization());

  RunDeIceRule();
  RunFeedPictureRule();
  // Also after a loaded planner, whose tracking no list choice reported.
  RunControllerPictureRule();
  ShowOfferedParts(FFeedParts, *Edit("FeedSystem"));
  ShowOfferedParts(FAntennaParts, *Edit("AntennaSelection"));
  RunDeadEndRule();
}

void TfrmZorWizard::RunDeIceRule() {
  TZorPlannerController2& p = *FPlanner;
  const bool label = p.DeIce() == diAntiIcingPads || p.SnowShieldSelected();
  FDeIceMessage->setVisible(label);
  Edit("AntiIceController")->setVisible(label && !p.SnowShieldSelected());
  auto* options = Edit("DeIceOptions");
  const QString caption = p.DeIce() == diAntiIcingPads ? "Anti-Icing Options" : "De-Icing Options";
  if (options->Caption() != caption) {
    options->SetCaption(caption);
    AlignCaptions(FHeatingEdits);
  }
}

void TfrmZorWizard::RunFeedPictureRule() {
  const TFeedImageList& images = FContainer.FeedImages1.List();
  const int i = images.IndexOfBand(FPlanner->Band());
  if (i < 0) return;
  const std::string file = images.Items(i)->ImageFile();
  if (file.empty() || file == FFeedPictureFile) return;
  FFeedImage->LoadFromFile(QString::fromStdString(resolvePath(file)));
  FFeedPictureFile = file;
}

void TfrmZorWizard::RunControllerPictureRule() {
  const char* file = nullptr;
  if (FPlanner->MotorTracking() == mtTracking) file = "images/KVR811 Antenna Controller.gif";
  else if (FPlanner->MotorTracking() == mtNonTracking) file = "images/KVR611 Antenna Controller.gif";
  if (!file || FControllerPictureFile == file) return;
  FControllerImage->LoadFromFile(QString::fromStdString(resolvePath(applicationDir() + file)));
  FControllerPictureFile = file;
}

void TfrmZorWizard::RunDeadEndRule() {
  // Every value list that a page shows must offer something: the first one that offers
  // nothing makes its page a dead end, named with what to change.
  for (int i = 0; i < FWizard->PageCount(); ++i) {
    TWizardPage* page = FWizard->Page(i);
    QString reason;
    for (TCustomPropertyEdit* edit : FEditOrder) {
      if (!page->isAncestorOf(edit) || !edit->Editor() || !edit->isVisibleTo(page)) continue;
      if (!offersNothing(*edit->Editor(), edit->Items())) continue;
      QString field = edit->Caption().trimmed();
      if (field.endsWith(':')) field.chop(1);
      reason = QStringLiteral("Nothing can be chosen for %1 with the answers so far. %2")
                   .arg(field.isEmpty() ? QString::fromStdString(edit->Prop()) : field,
                        deadEndAdvice(edit->Prop()));
      break;
    }
    FWizard->SetDeadEnd(page, reason);
  }
  ShowDeadEnd();
}

void TfrmZorWizard::ShowDeadEnd() {
  const TWizardPage* p = FWizard->ActivePage();
  const QString reason = p ? p->DeadEnd() : QString();
  FDeadEndLabel->setText(reason);
  FDeadEndLabel->setVisible(!reason.isEmpty());
}

// ---- state ----------------------------------------------------------------------------------------

void TfrmZorWizard::OpenContactInfo() {
  FContactInfo->Close();
  FContactInfo->Attach(FQuote.get(), "QuoteList.ContactInfo");
  FContactInfo->Open();
  FContactInfo->SetRecNo(1);
  for (auto& [field, edit] : FContactEdits) edit->SetDataField(FContactInfo.get(), field);
}

std::vector<std::uint8_t> TfrmZorWizard::Image() const {
  TMemoryStream image;
  FPlanner->SaveToStream(image);
  return image.TakeBytes();
}

void TfrmZorWizard::Snapshot() {
  FOpenedImage = Image();
  UpdateRunningPrice();
}

void TfrmZorWizard::StartNewPlanner() {
  ResetNewPlanner(*FPlanner);
  Snapshot();
}

void TfrmZorWizard::LoadPlanner(const TZorPlannerController2& from) {
  TMemoryStream image;
  from.SaveToStream(image);
  image.SetPosition(0);
  FPlanner->LoadFromMemoryStream(image);
  Snapshot();
}

void TfrmZorWizard::SetLayout(const QString& name) {
  FWizard->SetLayout(name);
  RunPageRules();
}

bool TfrmZorWizard::HasChanges() const {
  // What the user typed into a field that has not been committed yet counts as well.
  for (const auto& [field, edit] : FContactEdits) edit->Commit();
  return Image() != FOpenedImage;
}

void TfrmZorWizard::TakeOver(TZorPlannerController2& planner, TQuoteDataset& destination) const {
  TMemoryStream image;
  FPlanner->SaveToStream(image);
  image.SetPosition(0);
  planner.LoadFromMemoryStream(image);
  destination.QuoteList().Assign(FQuote->QuoteList());
}

void TfrmZorWizard::MarkPriceDirty() {
  if (!FPriceTimer.isActive()) FPriceTimer.start();
}

void TfrmZorWizard::UpdateRunningPrice() {
  FPriceTimer.stop();
  try {
    FRunningTotal = FRunningPrice->Total(*FPlanner);
    FRunningError.clear();
  } catch (const std::exception& e) {
    FRunningError = QString::fromUtf8(e.what());
  }
  FPriceLabel->setText(RunningPriceText());
}

QString TfrmZorWizard::RunningPriceText() const {
  QString text = FRunningError.isEmpty()
                     ? "Quote total so far: " + QString::fromStdString(MoneyTextWithCurrency(FRunningTotal))
                     : "Quote total so far: not available (" + FRunningError + ")";
  // A total over incomplete data may leave parts out: it says so.
  const std::string note = DataIncompleteNote(FContainer.Warnings().Count());
  if (!note.empty()) text += QString(" ") + QChar(0x2014) + " " + QString::fromStdString(note);
  return text;
}

// ---- Finish and Cancel ----------------------------------------------------------------------------

void TfrmZorWizard::Finish() {
  // A name typed into the focused field counts, as if the user had left it.
  if (QWidget* f = focusWidget()) {
    f->clearFocus();
    f->setFocus();
  }
  bool merged = false;
  try {
    FPlanner->BuildQuote();
    FQuote->Close();
    if (FQuoteDocument) {
      auto built = std::make_unique<TLOMQuoteList>();
      built->Assign(FQuote->QuoteList());
      auto rebuild = std::make_unique<TQuoteRebuild>(FQuoteDocument->PlanRebuild(*built));
      // The user's changes to the lines the planner makes cannot be kept: they are named first,
      // and Cancel leaves everything as it was.
      if (!rebuild->Lost.empty() &&
          prompts::Ask(this, QString::fromStdString(rebuild->LossSentence()),
                       {TChoice::Rebuild, TChoice::Cancel}, QMessageBox::Warning) != TChoice::Rebuild)
        return;
      FQuote->QuoteList().Assign(*rebuild->Merged);
      merged = true;
      FBuilt = std::move(built);
      FRebuild = std::move(rebuild);
    }
    FSavedPlanner.clear();
    FSavedQuote.clear();
    FPlanner->SaveFiles();
    FSavedPlanner = FPlanner->WizardFileName();
    if (FPlanner->QuoteDataSet()) FSavedQuote = FPlanner->QuoteFileName();
  } catch (const std::exception& e) {
    // Nothing is lost: the wizard stays open so that the user can change the file name.
    if (merged) FQuote->QuoteList().Assign(*FBuilt);
    prompts::Message(this, QString::fromUtf8(e.what()), QMessageBox::Critical);
    return;
  }
  accept();
}

void TfrmZorWizard::TakeOver(TPlannerDocument& planner) const {
  planner.Take(*FPlanner, FSavedPlanner);
  if (FQuoteDocument && FRebuild) FQuoteDocument->TakeRebuild(*FRebuild, *FBuilt, FSavedQuote);
}

void TfrmZorWizard::reject() {
  if (HasChanges() &&
      prompts::Ask(this, "Discard the answers given in the wizard?",
                   {TChoice::Discard, TChoice::Cancel}) != TChoice::Discard)
    return;
  QDialog::reject();
}

bool RunZorWizard(TDataContainer& container, TPlannerDocument& planner, TQuoteDocument& quote,
                  bool newPlanner, const QString& layout, QWidget* parent) {
  TfrmZorWizard form(container, parent);
  if (!form.MissingConnections().empty()) {
    QStringList lines{"Invalid Data Connections Exist"};
    for (const std::string& l : form.MissingConnections()) lines << QString::fromStdString(l);
    prompts::Message(parent, lines.join('\n'), QMessageBox::Warning);
    return false;
  }
  if (newPlanner) form.StartNewPlanner();
  else form.LoadPlanner(planner.Controller());
  form.SetLayout(layout);
  form.SetQuoteDocument(&quote);
  if (form.exec() != QDialog::Accepted) return false;
  form.TakeOver(planner);
  return true;
}

}  // namespace zor
