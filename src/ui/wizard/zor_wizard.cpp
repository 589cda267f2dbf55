/*
 * Runs the planner wizard as a modal dialog that edits a private planner controller. The
 * constructor builds every page from the WizardPages table, with one edit per field bound to a
 * planner property. It then wires the planner's events to RunPageRules and to a deferred
 * running-price update. RunPageRules applies the results of PageRules to page inclusion and to the
 * visibility and enablement of controls, and then refreshes the pictures, the offered-parts lists
 * and the dead-end hints. Controls are found by property through FEdits, or by rule name through
 * FRuled. The caller loads or resets the planner, sets the layout and quote document, and calls
 * exec; on Finish, TakeOver hands the saved planner and any quote rebuild to the documents.
 */
#include "ui/wizard/zor_wizard.h"

#include <optional>

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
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
#include "ui/widgets/antenna_image.h"
#include "ui/widgets/caption_label.h"
#include "ui/widgets/db_edit.h"
#include "ui/widgets/guide_anchor.h"
#include "ui/widgets/part_edit.h"
#include "ui/widgets/description_list.h"
#include "ui/widgets/group_box.h"
#include "ui/widgets/picture_view.h"
#include "ui/widgets/prompts.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/user_guide.h"
#include "ui/wizard/options_grid.h"
#include "ui/wizard/page_rules.h"
#include "ui/wizard/page_wizard.h"
#include "ui/wizard/planner_events.h"
#include "ui/wizard/wizard_pages.h"

namespace zor {

namespace {

// The note an offered de-icing kit carries after its part number; when the chosen kit's text
// contains it, the FeedHeater field is disabled.
const char* const kFeedHeaterNote = "  (Includes Feed Heater)";

/// The part number of an offered value: a value may carry a note after its part number.
std::string offeredPartNo(const std::string& value) { return value.substr(0, value.find(' ')); }

}  // namespace

TfrmZorWizard::TfrmZorWizard(TDataContainer& container, QWidget* parent)
    : QDialog(parent),
      FContainer(container),
      FQuote(std::make_unique<TQuoteDataset>()),
      FPlanner(std::make_unique<TZorPlannerController2>()),
      FContactInfo(std::make_unique<TAttachPropDataSet>()),
      FRunningPrice(std::make_unique<TRunningPrice>(container)) {
  // The planner's events are this form's first child, so that they are the first to go.
  auto* events = new TPlannerEvents(*FPlanner, this);
  setObjectName("frmZorWizard");
  setWindowTitle("Zor Planner Wizard");
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  setSizeGripEnabled(true);

  FPlanner->SetName("ZorPlannerController21");
  FQuote->SetName("QuoteDataset1");
  FQuote->MakeCopies = true;
  FQuote->CheckAvailability = false;
  // The private quote dataset reads the container's catalog node data and added charges, so its
  // lookups go against the same data the container holds.
  FQuote->LOMNodeData = &container.LOMNodeData1;
  FQuote->AddCharges = &container.AddChargesData1;
  ConnectPlanner(*FPlanner, container, *FQuote);
  FPlanner->SetDestinationQDS(&container.QuoteDataset1);
  FContactInfo->SetName("ContactInfo");
  // The contact fields must be declared before OpenContactInfo attaches the dataset to the quote's
  // contact info.
  FContactInfo->DeclareFields(WizardContactFields());

  // A single-shot, zero-interval timer merges several change reports from one pass of the event
  // loop into one price computation; for example, a propChanged and a textChanged from the same
  // choice give one Total call.
  FPriceTimer.setSingleShot(true);
  FPriceTimer.setInterval(0);
  connect(&FPriceTimer, &QTimer::timeout, this, &TfrmZorWizard::UpdateRunningPrice);

  // Header strip: a small picture and the active page's title.
  auto* header = new QWidget(this);
  header->setAutoFillBackground(true);
  QPalette hp = header->palette();
  // The header takes the palette's Base colour, the colour behind edit fields, instead of the
  // dialog's window colour.
  hp.setColor(QPalette::Window, hp.color(QPalette::Base));
  header->setPalette(hp);
  auto* headerLayout = new QHBoxLayout(header);
  headerLayout->setContentsMargins(0, 0, 8, 0);
  auto* logo = new TPictureView(header);
  logo->setMinimumSize(42, 42);
  // Kept at 42 by 42 to match the header's minimum height.
  logo->setFixedSize(42, 42);
  logo->LoadFromFile(QString::fromStdString(resolvePath(applicationDir() + "images/splash.png")));
  FTitle = new QLabel(header);
  FTitle->setObjectName("WizardTitle");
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
  // The dead-end label is drawn in dark red and stays hidden until ShowDeadEnd finds a reason for
  // the active page.
  FDeadEndLabel = new QLabel(this);
  FDeadEndLabel->setObjectName("DeadEndHint");
  FDeadEndLabel->setWordWrap(true);
  FDeadEndLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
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

  // The antenna and feed pictures are single widgets shared by the pages; they start hidden and
  // are placed into a page's slot by MovePicture when that page is about to show.
  FAntennaImage = new TVelmarImage(this);
  FAntennaImage->setObjectName("AntennaImage");
  FAntennaImage->SetImageInfo(&FContainer.ImageInfo1);
  FAntennaImage->SetZorController(FPlanner.get());
  FFeedImage = new TPictureView(this);
  FFeedImage->setObjectName("FeedImage");
  FAntennaImage->hide();
  FFeedImage->hide();
  // Pages are built in table order, which is page order. Field lookups in AddPageContent rely on
  // that page's fields having been added to FEdits just before.
  for (const TWizardPageSpec& spec : WizardPages()) BuildPage(spec);
  // Each layout is registered under its name with the page names LayoutPages gives for it; an
  // unknown layout gets an empty list.
  for (const TWizardLayout& layout : WizardLayouts()) {
    QStringList pages;
    for (const std::string& name : LayoutPages(layout.name)) pages << QString::fromStdString(name);
    FWizard->AddLayout(layout.name, pages);
  }
  // Runs only after every page and control exists.
  NameControls(this);

  // On each page change: the title follows the active page, each shared picture is shown only on
  // the page that holds it, and the dead-end hint is reread for that page.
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
  // Help opens the user guide at the anchor made from the active page's title.
  connect(FWizard, &TPageWizard::helpClicked, this, [this] { ShowUserGuide(this, HelpAnchor()); });
  // Escape cancels from any field (an open value list takes it first, to close itself).
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, &TfrmZorWizard::reject);

  // Creation: contact data, type-approval text, the missing-connection list.
  OpenContactInfo();
  // The TypeApproval field must be in the table, since Field looks it up with at.
  Field("TypeApproval")->RefreshText();
  // Fills FMissing; RunZorWizard shows this list and refuses to open the wizard when it is not
  // empty.
  FPlanner->CheckDataConnections(FMissing);

  // Any planner change reruns all page rules and schedules a price update.
  connect(events, &TPlannerEvents::changed, this, [this] {
    RunPageRules();
    MarkPriceDirty();
  });
  connect(events, &TPlannerEvents::antennaChanged, this, [this] {
    // The antenna mount page is included only while the controller reports a mount available for
    // the chosen antenna.
    FWizard->SetInclude(FWizard->PageByName("wzrdpageAntennaMountScreen"), FPlanner->AntennaMountAvailable());
  });
  connect(events, &TPlannerEvents::motorizationChanged, this, [this] { Field("MotorUpgrade")->RefreshText(); });
  // After the planner is loaded, the wizard re-enters its active page and the contact edits are
  // rebound to a freshly opened contact dataset.
  connect(events, &TPlannerEvents::loaded, this, [this] {
    FWizard->Reactivate();
    FContactInfo->Close();
    OpenContactInfo();
  });

  // Starts on the Default layout, then runs the rules so page inclusion matches the planner.
  // RunZorWizard later switches to the requested layout through SetLayout.
  FWizard->SetLayout("Default");
  RunPageRules();
  // expandedTo takes the larger value of each dimension: a size hint of 700 by 400 gives a minimum
  // of 700 by 436.
  setMinimumSize(QSize(660, 436).expandedTo(minimumSizeHint()));
  resize(QSize(652, 411).expandedTo(sizeHint()));
}

TfrmZorWizard::~TfrmZorWizard() {
  // The controls unregister from the controller as they go: they go while it exists, in the
  // order they were made, the planner's events first.
  QList<QPointer<QObject>> children;
  // The children are copied into QPointers first. A child already destroyed by deleting an earlier
  // one reads as null, and deleting null does nothing, so no child is deleted twice.
  for (QObject* child : this->children()) children << child;
  for (const QPointer<QObject>& child : children) delete child.data();
}

// ---- pages --------------------------------------------------------------------------------------

TCustomPropertyEdit* TfrmZorWizard::Field(const char* prop) const { return FEdits.at(prop); }

// Builds the page widget with a bordered frame and a row holding the field column and, only when
// the page has a picture, a picture column. With stretches of 3 and 2, the spare width is split
// about 60 to 40. Both layouts are returned through the out parameters, and the picture slot is
// null for a page without a picture.
TWizardPage* TfrmZorWizard::NewPage(const TWizardPageSpec& spec, QBoxLayout** column, QBoxLayout** pictureSlot) {
  auto* page = FWizard->AddPage(new TWizardPage(spec.name, spec.title));
  auto* pageLayout = new QVBoxLayout(page);
  pageLayout->setContentsMargins(0, 0, 0, 0);
  auto* frame = new TVelmarGroupBox(page);
  frame->setObjectName(QString(spec.name) + "Frame");
  frame->SetBorderWidth(5);
  pageLayout->addWidget(frame);
  auto* row = new QHBoxLayout(frame);
  auto* col = new QVBoxLayout;
  col->setSpacing(4);
  row->addLayout(col, 3);
  *pictureSlot = nullptr;
  if (spec.picture != TPagePicture::None) {
    *pictureSlot = new QVBoxLayout;
    row->addLayout(*pictureSlot, 2);
  }
  // The grids want the room: a narrower inner border.
  const bool grid = spec.body == TPageBody::OptionsGrid || spec.body == TPageBody::SparesGrid;
  frame->SetInnerBorder(grid ? 6 : 10);
  frame->Loaded();
  *column = col;
  return page;
}

// Makes the edit for one field and binds it to its planner property. A part-number edit looks up
// the description of a typed part in the container's catalog and gives nullopt when IndexOfPartNo
// returns a negative index.
TCustomPropertyEdit* TfrmZorWizard::NewEdit(const TWizardField& field, QWidget* parent) {
  TCustomPropertyEdit* edit = nullptr;
  if (field.kind == TFieldKind::PartNumber) {
    auto* part = new TPartEdit(parent);
    part->ErrorMessage = TPartEdit::NoMatchingPart;
    TLOMNodeData* catalog = &FContainer.LOMNodeData1;
    part->SetListOfMaterials(catalog, [catalog](const std::string& partNo) -> std::optional<std::string> {
      const int i = catalog->IndexOfPartNo(partNo);
      if (i < 0) return std::nullopt;
      return std::string(catalog->PartList().Entry(i)->Desc());
    });
    edit = part;
  } else {
    edit = new TMOXPropertyEdit(parent);
  }
  // The control's object name is the property name, the same key FEdits uses.
  edit->setObjectName(field.prop);
  edit->SetCaption(qs(field.caption));
  edit->NoMatchMsg = qs(field.noMatch);
  edit->UpdateOnExit = field.commitOnExit;
  edit->Bind(FPlanner.get(), field.prop);
  // A part-number edit is three line heights tall, leaving room below the line for the part's
  // description.
  if (field.kind == TFieldKind::PartNumber) edit->setMinimumHeight(edit->EditLineHeight() * 3);
  // A spoken name is set on both the edit and its inner line edit, so a screen reader finds it
  // whichever of the two takes focus.
  if (*field.spoken) {
    edit->setAccessibleName(qs(field.spoken));
    edit->LineEdit().setAccessibleName(qs(field.spoken));
  }
  // Captions stand on the page's own background.
  edit->SetLabelColor(Qt::transparent);
  // Pressing Enter in a field moves the wizard to the next page.
  connect(edit, &TCustomPropertyEdit::entered, FWizard, &TPageWizard::Advance);
  connect(edit, &TCustomPropertyEdit::propChanged, this, &TfrmZorWizard::MarkPriceDirty);
  connect(&edit->LineEdit(), &QLineEdit::textChanged, this, &TfrmZorWizard::MarkPriceDirty);
  // Keyed by property; a second field with the same property would replace the first in FEdits.
  FEdits[field.prop] = edit;
  return edit;
}

// Adds a wrapped message label at position at in the column and files it in FRuled under its name,
// so page rules can show or hide it. As with QBoxLayout::insertWidget, a negative at appends.
QLabel* TfrmZorWizard::AddMessage(QBoxLayout* column, const char* name, const QString& text, int at) {
  auto* label = new QLabel(text, column->parentWidget());
  label->setObjectName(name);
  label->setWordWrap(true);
  label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
  column->insertWidget(at, label);
  FRuled[name] << label;
  return label;
}

// Builds one page in a fixed order: the frame, the body that spec.body selects, the page-specific
// content, a trailing stretch if nothing grows, and finally the picture hookup.
void TfrmZorWizard::BuildPage(const TWizardPageSpec& spec) {
  QBoxLayout* col = nullptr;
  QBoxLayout* pic = nullptr;
  TWizardPage* page = NewPage(spec, &col, &pic);
  switch (spec.body) {
    case TPageBody::ContactGrid: AddContactGrid(spec, col); break;
    case TPageBody::CableRows: AddCableRows(spec, col); break;
    case TPageBody::OptionsGrid:
      FOptionsGrid = AddPartsGrid(page, col, FPlanner->StandardOptions(), "OptionsGrid", "Standard Options");
      break;
    case TPageBody::SparesGrid:
      FSparesGrid = AddPartsGrid(page, col, FPlanner->StandardSpares(), "SparesGrid", "Standard Spares");
      break;
    case TPageBody::Column: {
      // The motorization fields show together with their explanation, or a message instead.
      QBoxLayout* fields = col;
      // The motorization fields go into one panel filed under kMotorizationPanel, so a single rule
      // can hide them all. AddPageContent later inserts the explanation into this panel's layout.
      if (std::string(spec.name) == "wzrdpageMotorization") {
        auto* panel = new QWidget(col->parentWidget());
        panel->setObjectName(kMotorizationPanel);
        FRuled[kMotorizationPanel] << panel;
        fields = new QVBoxLayout(panel);
        fields->setContentsMargins(0, 0, 0, 0);
        col->addWidget(panel);
      }
      for (const TWizardField& field : spec.fields) fields->addWidget(NewEdit(field, fields->parentWidget()));
      // Runs after the loop, because AlignPageCaptions reads the new edits back through Field.
      AlignPageCaptions(spec);
      break;
    }
  }
  // Page-specific content comes after the body, because it looks up fields that the body has just
  // created.
  AddPageContent(spec, page, col);
  // A page whose content has a growing part (a parts grid, a description list) gives it all the
  // spare height; the others keep their fields at the top.
  bool grows = false;
  // Stops at the first item with a stretch above zero, such as a parts grid added with stretch 1.
  for (int i = 0; i < col->count() && !grows; ++i) grows = col->stretch(i) > 0;
  if (!grows) col->addStretch(1);
  AddPicture(spec, page, pic);
}

// A page with fewer than two fields has nothing to line up.
void TfrmZorWizard::AlignPageCaptions(const TWizardPageSpec& spec) {
  if (spec.fields.size() < 2) return;
  QList<TCustomPropertyEdit*> edits;
  for (const TWizardField& field : spec.fields) edits << Field(field.prop);
  AlignCaptions(edits);
}

// The contact edits are left without a data source here; OpenContactInfo binds each one to its
// field by the key stored in FContactEdits.
void TfrmZorWizard::AddContactGrid(const TWizardPageSpec& spec, QBoxLayout* column) {
  // Data-aware edits in two columns of caption and field.
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(8);
  int row = 0;
  for (const TWizardField& field : spec.fields) {
    auto* edit = new TEIDbEdit(column->parentWidget());
    edit->setObjectName(QString("edt") + field.prop);
    TEIBorder border;
    border.Color = edit->palette().color(QPalette::Base);
    border.Flat = false;
    border.Focused = TEIBorderStyle::bsBevel;
    border.UnFocused = TEIBorderStyle::bsBevel;
    edit->SetBorder(border);
    auto* label = new QLabel(qs(field.caption), column->parentWidget());
    // The buddy lets the label's mnemonic move the focus to its edit.
    label->setBuddy(edit);
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row, 1);
    FContactEdits[field.prop] = edit;
    ++row;
  }
  grid->setColumnStretch(1, 1);
  column->addLayout(grid);
}

// Lays out fields in pairs, length and number of runs, with headings above each pair; pairs is the
// field count divided by two. For example, 5 fields give 2 pairs: headings on rows 0 and 2, edits
// on rows 1 and 3, and the fifth field below the grid.
void TfrmZorWizard::AddCableRows(const TWizardPageSpec& spec, QBoxLayout* column) {
  // Each row, a length and its number of runs, under its headings; the length fields carry the
  // rows' captions, so that their texts line up.
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(2);
  QWidget* parent = column->parentWidget();
  QList<QLabel*> lengthHeadings;
  QList<TCustomPropertyEdit*> lengths;
  auto heading = [&](int row, const char* text, int col) {
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    grid->addWidget(l, row, col);
    return l;
  };
  const std::size_t pairs = spec.fields.size() / 2;
  for (std::size_t i = 0; i < pairs; ++i) {
    const int row = static_cast<int>(2 * i);
    lengthHeadings << heading(row, "Length(ft.)", 0);
    QLabel* runs = heading(row, "Number of Runs", 1);
    // Every runs heading gets the same object name and joins the same FRuled list, so one rule
    // shows or hides them all.
    runs->setObjectName(kRunsHeading);
    FRuled[kRunsHeading] << runs;
    auto* length = NewEdit(spec.fields[2 * i], parent);
    grid->addWidget(length, row + 1, 0);
    grid->addWidget(NewEdit(spec.fields[2 * i + 1], parent), row + 1, 1);
    lengths << length;
  }
  // Only the length edits are aligned; the runs edits have no caption column to match.
  AlignCaptions(lengths);
  // A length heading stands over the length's field, past the row's caption.
  for (QLabel* l : lengthHeadings) grid->setAlignment(l, Qt::AlignRight | Qt::AlignBottom);
  grid->setColumnStretch(0, 3);
  grid->setColumnStretch(1, 1);
  column->addLayout(grid);
  column->addSpacing(6);
  for (std::size_t i = 2 * pairs; i < spec.fields.size(); ++i) column->addWidget(NewEdit(spec.fields[i], parent));
}

// Adds a stretching parts grid that reloads from the planner each time its page is about to show.
// Each edit in the grid marks the planner modified and schedules a price update.
TOptionsGrid* TfrmZorWizard::AddPartsGrid(TWizardPage* page, QBoxLayout* column, TPartList* parts,
                                          const char* name, const char* spoken) {
  auto* grid = new TOptionsGrid(parts, column->parentWidget());
  grid->setObjectName(name);
  grid->setAccessibleName(spoken);
  column->addWidget(grid, 1);
  connect(page, &TWizardPage::preActivate, grid, &TOptionsGrid::Reload);
  connect(&grid->Model(), &TPlannerPartsModel::modified, this, [this] {
    FPlanner->SetModified();
    MarkPriceDirty();
  });
  return grid;
}

// Adds the extras of particular pages, chosen by page name, so these names must match the table's.
void TfrmZorWizard::AddPageContent(const TWizardPageSpec& spec, TWizardPage* page, QBoxLayout* col) {
  (void)page;
  QWidget* parent = col->parentWidget();
  const std::string name = spec.name;
  if (name == "wzrdpagePolarization") {
    AddMessage(col, kTypeApprovedFeedMessage, "A feed system is included as part of a type approved antenna.");
  } else if (name == "wzrdpageSelectAvailableFeed") {
    // The offered-parts list is added before the description list, so it sits above it in the
    // column.
    TCustomPropertyEdit* feed = Field("FeedSystem");
    FFeedParts = NewOfferedParts(col, "FeedParts", feed);
    FFeedDescription = new TVelmarListView(parent);
    FFeedDescription->setObjectName("FeedDescription");
    FFeedDescription->setAccessibleName("Feed Description");
    FFeedDescription->setHeaderLabels({"Feed Description"});
    FFeedDescription->SetFlat(TFlatStyle::fsBevel);
    col->addWidget(FFeedDescription, 1);
    connect(feed, &TCustomPropertyEdit::propChanged, this, [this, feed] {
      // Refilled whenever the edit reports, whatever part it showed before.
      FFeedDescription->ShowPart(std::string(), nullptr, nullptr);
      FFeedDescription->ShowPart(feed->Text().toStdString(), &FContainer.DescData1, &FContainer.DescParts1);
    });
  } else if (name == "wzrdpageMotorization") {
    // The explanation stands between the two questions.
    auto* inner = qobject_cast<QBoxLayout*>(FRuled.at(kMotorizationPanel).front()->layout());
    AddMessage(inner, kMotorUpgradeText,
               "The pedestal will be supplied with AZ/EI Pipe Struts/Manually Adjustable Actuators.  "
               "Bearings will be installed in the mounts such that the pedestal can meet either "
               "requirement noted below.  Do you want to be able to upgrade the antenna to be motorized?",
               1);
    // Appended to the outer column, outside the panel, so the rules can show it while the panel is
    // hidden.
    AddMessage(col, kMotorNotAvailableMessage,
               "Motorization is not available according to your system requirements.");
  } else if (name == "wzrdpageMotorizationContinued") {
    // The controller picture follows each tracking choice immediately.
    connect(Field("MotorTracking"), &TCustomPropertyEdit::propChanged, this,
            &TfrmZorWizard::RunControllerPictureRule);
  } else if (name == "wzrdpageAntennaHeatingContinued") {
    FDeIceMessage = new TVelmarLabel(parent);
    FDeIceMessage->setObjectName(kDeIceMessage);
    FDeIceMessage->AutoHeight = false;
    FDeIceMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Two captions, chosen by index through SetActiveCaption; RunPageRules sets the index from
    // r.deIceCaption.
    FDeIceMessage->SetCaptions(
        {"A controller is required with a selection of Anti-icing pads.  Please select a "
         "controller from the list below.",
         "A controller is required with the selection of a Walton Snow Shield.  Please specify "
         "the remote control cable length (in 25 ft. increments).\""});
    FDeIceMessage->SetActiveCaption(0);
    // Between the de-icing type and the options it asks about.
    col->insertWidget(col->indexOf(Field("DeIceOptions")), FDeIceMessage);
    FRuled[kDeIceMessage] << FDeIceMessage;
    // A change of de-icing type reruns the rules at once, switching the message caption and the
    // options field's caption.
    connect(Field("DeIce"), &TCustomPropertyEdit::propChanged, this, &TfrmZorWizard::RunPageRules);
    auto* options = qobject_cast<TPartEdit*>(Field("DeIceOptions"));
    // A kit listed with its feed-heater note is looked up by its part number alone.
    options->OnFilterPart = [](std::string& partNo) {
      if (const auto blank = partNo.find(' '); blank != std::string::npos) partNo.resize(blank);
    };
    connect(options, &TCustomPropertyEdit::propChanged, this, [this, options] {
      // A kit whose text contains the feed-heater note disables the separate FeedHeater field.
      Field("FeedHeater")->setEnabled(!options->Text().contains(kFeedHeaterNote));
    });
  } else if (name == "wzrdpageDehydrators") {
    AddMessage(col, kDehydratorMessage, "A dehydrator is only required when transmit waveguide is selected.");
  } else if (name == "wzrdpageAntennaSelection") {
    FAntennaParts = NewOfferedParts(col, "AntennaParts", Field("AntennaSelection"));
    auto* bullets = new TVelmarListView(parent);
    bullets->setObjectName("AntennaBullets");
    bullets->setAccessibleName("Antenna Description Bullets");
    bullets->setHeaderLabels({"Antenna Description Bullets"});
    bullets->SetFlat(TFlatStyle::fsBevel);
    bullets->SetZorPlannerController(FPlanner.get());
    col->addWidget(bullets, 1);
  }
}

// The antenna and feed pictures are moved into this page's slot just before the page shows. The
// controller picture belongs to its page alone. The slot is not null here, because NewPage makes
// one whenever the picture is not None.
void TfrmZorWizard::AddPicture(const TWizardPageSpec& spec, TWizardPage* page, QBoxLayout* slot) {
  switch (spec.picture) {
    case TPagePicture::None: break;
    case TPagePicture::Antenna:
      connect(page, &TWizardPage::preActivate, this, [this, slot] { MovePicture(FAntennaImage, slot); });
      break;
    case TPagePicture::Feed:
      connect(page, &TWizardPage::preActivate, this, [this, slot] { MovePicture(FFeedImage, slot); });
      break;
    case TPagePicture::Controller:
      FControllerImage = new TPictureView(slot->parentWidget());
      FControllerImage->setObjectName("ControllerImage");
      slot->addWidget(FControllerImage, 1);
      break;
  }
}

TVelmarListView* TfrmZorWizard::NewOfferedParts(QBoxLayout* column, const char* name,
                                                TCustomPropertyEdit* edit) {
  // Lists the part numbers a field currently offers, with description and price, taken from the
  // container's catalog node data.
  auto* list = new TVelmarListView(column->parentWidget());
  list->setObjectName(name);
  list->setAccessibleName("Parts for " + CaptionOf(edit->Caption()));
  list->setHeaderLabels({"Part #", "Description", "Price"});
  list->SetFlat(TFlatStyle::fsBevel);
  list->SetLOMNodeData(&FContainer.LOMNodeData1);
  list->SetUpdatePriceColumn(true);
  // The percent icons are created on first use; an index past their count gets an empty icon.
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

// Fills the list with the part numbers of the field's offered values. The list is left empty when
// the field has no editor or its values offer nothing. It then makes current the row matching the
// stored choice, or clears the selection when no row matches.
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

// For example, caption widths of 60 and 80 pixels give label spaces of 25 and 5, so both fields
// start 85 pixels in.
void TfrmZorWizard::AlignCaptions(const QList<TCustomPropertyEdit*>& edits) {
  // Same text column on a page: pad the shorter captions' gaps.
  int widest = 0;
  for (TCustomPropertyEdit* e : edits)
    widest = std::max(widest, QFontMetrics(e->CaptionFont()).horizontalAdvance(e->Caption()));
  for (TCustomPropertyEdit* e : edits)
    e->SetLabelSpace(5 + widest - QFontMetrics(e->CaptionFont()).horizontalAdvance(e->Caption()));
}

// A null slot leaves the picture where it is. Otherwise the picture is removed from whichever box
// layout of its current parent holds it; findChildren searches nested layouts too. It is then
// added to the new slot, which reparents it to the slot's widget.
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

QString TfrmZorWizard::HelpAnchor() const {
  // The guide has one section per page, headed with the page's title.
  const TWizardPage* p = FWizard->ActivePage();
  // With no active page the anchor is empty.
  return p ? GuideAnchor(p->Title()) : QString();
}

// ---- rules --------------------------------------------------------------------------------------

void TfrmZorWizard::RunPageRules() {
  // Rule results are keyed by name. A name is first looked up in FEdits and then in FRuled, so a
  // ruled control may be a single edit or a filed group of widgets.
  const TPageRuleResult r = PageRules(*FPlanner);
  for (const auto& [name, on] : r.include) FWizard->SetInclude(FWizard->PageByName(QString::fromStdString(name)), on);
  auto controls = [this](const std::string& name) {
    if (const auto e = FEdits.find(name); e != FEdits.end()) return QList<QWidget*>{e->second};
    return FRuled.at(name);
  };
  for (const auto& [name, on] : r.visible)
    for (QWidget* w : controls(name)) w->setVisible(on);
  for (const auto& [name, on] : r.enabled)
    for (QWidget* w : controls(name)) w->setEnabled(on);
  FDeIceMessage->SetActiveCaption(r.deIceCaption);
  TCustomPropertyEdit* options = Field("DeIceOptions");
  // The captions are realigned only when the text changes, because a new caption width changes the
  // padding of every field on that page.
  if (options->Caption() != QString::fromStdString(r.deIceOptionsCaption)) {
    options->SetCaption(QString::fromStdString(r.deIceOptionsCaption));
    AlignPageCaptions(*FindWizardPage("wzrdpageAntennaHeatingContinued"));
  }
  RunFeedPictureRule();
  // Also after a loaded planner, whose tracking no list choice reported.
  RunControllerPictureRule();
  ShowOfferedParts(FFeedParts, *Field("FeedSystem"));
  ShowOfferedParts(FAntennaParts, *Field("AntennaSelection"));
  // Runs last, because the dead-end rule reads each field's visibility, which the visible results
  // above have just set.
  RunDeadEndRule();
}

void TfrmZorWizard::RunFeedPictureRule() {
  const TFeedImageList& images = FContainer.FeedImages1.List();
  const int i = images.IndexOfBand(FPlanner->Band());
  // A band with no feed image entry leaves the last picture showing.
  if (i < 0) return;
  const std::string file = images.Items(i)->ImageFile();
  // An empty file name, or the file already loaded, skips reloading.
  if (file.empty() || file == FFeedPictureFile) return;
  FFeedImage->LoadFromFile(QString::fromStdString(resolvePath(file)));
  FFeedPictureFile = file;
}

void TfrmZorWizard::RunControllerPictureRule() {
  const char* file = nullptr;
  // Only tracking and non-tracking have a picture; any other value keeps the last one loaded.
  if (FPlanner->MotorTracking() == mtTracking) file = "images/KVR811 Antenna Controller.gif";
  else if (FPlanner->MotorTracking() == mtNonTracking) file = "images/KVR611 Antenna Controller.gif";
  if (!file || FControllerPictureFile == file) return;
  FControllerImage->LoadFromFile(QString::fromStdString(resolvePath(applicationDir() + file)));
  FControllerPictureFile = file;
}

void TfrmZorWizard::RunDeadEndRule() {
  // Every value list that a page shows must offer something: the first one that offers
  // nothing makes its page a dead end, named with what to change.
  for (const TWizardPageSpec& spec : WizardPages()) {
    TWizardPage* page = FWizard->PageByName(spec.name);
    // DeadEnd sees each field as shown: its editor, offered items, caption and whether it is
    // visible on that page. An empty reason clears the page's dead end.
    const std::string reason = DeadEnd(spec, [&](const TWizardField& field) {
      const TCustomPropertyEdit* edit = Field(field.prop);
      return TShownField{edit->Editor(), &edit->Items(), edit->Caption().toStdString(), edit->isVisibleTo(page)};
    });
    FWizard->SetDeadEnd(page, QString::fromStdString(reason));
  }
  ShowDeadEnd();
}

void TfrmZorWizard::ShowDeadEnd() {
  const TWizardPage* p = FWizard->ActivePage();
  const QString reason = p ? p->DeadEnd() : QString();
  FDeadEndLabel->setText(reason);
  // The label is shown only when the active page has a reason.
  FDeadEndLabel->setVisible(!reason.isEmpty());
}

// ---- state ----------------------------------------------------------------------------------------

void TfrmZorWizard::OpenContactInfo() {
  // Closing first makes this safe to call again, as the loaded handler does after a new planner is
  // read.
  FContactInfo->Close();
  FContactInfo->Attach(FQuote.get(), "QuoteList.ContactInfo");
  FContactInfo->Open();
  // The edits show the first contact record; each is bound by the contact field name it was filed
  // under.
  FContactInfo->SetRecNo(1);
  for (auto& [field, edit] : FContactEdits) edit->SetDataField(FContactInfo.get(), field);
}

// The planner saved into memory, as bytes; HasChanges compares this with the snapshot.
std::vector<std::uint8_t> TfrmZorWizard::Image() const {
  TMemoryStream image;
  FPlanner->SaveToStream(image);
  return image.TakeBytes();
}

void TfrmZorWizard::Snapshot() {
  // Records the baseline that HasChanges compares against and computes the first price outside the
  // timer.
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
  // The stream is rewound after writing, so the load reads from the start.
  image.SetPosition(0);
  FPlanner->LoadFromMemoryStream(image);
  Snapshot();
}

void TfrmZorWizard::SetLayout(const QString& name) {
  FWizard->SetLayout(name);
  // The rules run again because the new layout changes which pages can be included.
  RunPageRules();
}

bool TfrmZorWizard::HasChanges() const {
  // What the user typed into a field that has not been committed yet counts as well.
  for (const auto& [field, edit] : FContactEdits) edit->Commit();
  // Any change to the planner's saved bytes since the last Snapshot counts as a change.
  return Image() != FOpenedImage;
}

void TfrmZorWizard::TakeOver(TZorPlannerController2& planner, TQuoteDataset& destination) const {
  TMemoryStream image;
  FPlanner->SaveToStream(image);
  image.SetPosition(0);
  // Copies the planner through a rewound memory stream, then copies this wizard's quote list into
  // the destination.
  planner.LoadFromMemoryStream(image);
  destination.QuoteList().Assign(FQuote->QuoteList());
}

void TfrmZorWizard::MarkPriceDirty() {
  if (!FPriceTimer.isActive()) FPriceTimer.start();
}

void TfrmZorWizard::UpdateRunningPrice() {
  // Stopped here as well, because Snapshot calls this directly while a scheduled update may still
  // be pending.
  FPriceTimer.stop();
  try {
    FRunningTotal = FRunningPrice->Total(*FPlanner);
    FRunningError.clear();
  } catch (const std::exception& e) {
    // On failure the previous total is kept, and the error message is shown in its place until a
    // later update succeeds.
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
  // An empty note adds nothing; otherwise it follows an em dash (U+2014).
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
  // Records whether FQuote already holds the merged list, so the catch block knows to put the
  // built list back.
  bool merged = false;
  try {
    FPlanner->BuildQuote();
    FQuote->Close();
    if (FQuoteDocument) {
      // The built list is copied before merging: it is the list the rebuild was planned from, and
      // the one restored on failure.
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
    // Cleared first, so a save that throws leaves no file name behind.
    FSavedPlanner.clear();
    FSavedQuote.clear();
    FPlanner->SaveFiles();
    FSavedPlanner = FPlanner->WizardFileName();
    // The quote file name is recorded only when the planner has a quote dataset.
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
  // The rebuild is handed over only when Finish merged into a quote document; FRebuild stays null
  // otherwise.
  planner.Take(*FPlanner, FSavedPlanner);
  if (FQuoteDocument && FRebuild) FQuoteDocument->TakeRebuild(*FRebuild, *FBuilt, FSavedQuote);
}

void TfrmZorWizard::reject() {
  // Escape, the Cancel button and QDialog's close all end here; the question is asked only when
  // the planner differs from its snapshot.
  if (HasChanges() &&
      prompts::Ask(this, "Discard the answers given in the wizard?",
                   {TChoice::Discard, TChoice::Cancel}) != TChoice::Discard)
    return;
  QDialog::reject();
}

bool RunZorWizard(TDataContainer& container, TPlannerDocument& planner, TQuoteDocument& quote,
                  bool newPlanner, const QString& layout, QWidget* parent) {
  // The form is created before any check, because the constructor fills the missing-connection
  // list.
  TfrmZorWizard form(container, parent);
  // With missing connections, the warning lists them under a heading, the wizard is never shown,
  // and the call returns false.
  if (!form.MissingConnections().empty()) {
    QStringList lines{"Invalid Data Connections Exist"};
    for (const std::string& l : form.MissingConnections()) lines << QString::fromStdString(l);
    prompts::Message(parent, lines.join('\n'), QMessageBox::Warning);
    return false;
  }
  // The planner is prepared before SetLayout, so the page rules run on the loaded or new state.
  if (newPlanner) form.StartNewPlanner();
  else form.LoadPlanner(planner.Controller());
  form.SetLayout(layout);
  // Set before exec, because Finish reads it to plan the quote rebuild.
  form.SetQuoteDocument(&quote);
  // TakeOver runs only after Finish accepted, so a cancelled wizard leaves both documents
  // untouched.
  if (form.exec() != QDialog::Accepted) return false;
  form.TakeOver(planner);
  return true;
}

}  // namespace zor
