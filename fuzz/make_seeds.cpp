// Writes the seed corpora of the harnesses into OUT/<harness>/ from the sample data and test
// fixtures under ROOT, and generates the stored files that no fixture holds (planner and
// quotation files, a stored list). Inputs of harnesses that read a pick byte first get it
// prepended. Usage: make_seeds OUT ROOT
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "catalog/contacts.h"
#include "catalog/custom_discount_text.h"
#include "catalog/custom_discounts.h"
#include "catalog/spec_masters.h"
#include "persist/stream.h"
#include "planner/planner_controller.h"
#include "quote/quote_list.h"
#include "shell/core/core_init.h"
#include "tables.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

// The whole file is read as raw bytes. The callers check first that the file exists.
Bytes readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// When pick is 0 or more, that one byte is written ahead of the bytes, as the pick a harness reads
// first. For example, pick 2 makes the file start with byte 0x02. The default of -1 writes the
// bytes unchanged.
void put(const fs::path& dir, const std::string& name, const Bytes& bytes, int pick = -1) {
  fs::create_directories(dir);
  std::ofstream out(dir / name, std::ios::binary);
  if (pick >= 0) out.put(static_cast<char>(pick));
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

/// Copies file into dir (as name, when given: two fixtures may share a file name).
void copyIfThere(const fs::path& dir, const fs::path& file, int pick = -1, std::string name = {}) {
  // With no name given, the seed keeps the file's own name.
  if (name.empty()) name = file.filename().string();
  // A source that is not there is skipped without a message, so its seed just does not appear.
  if (fs::is_regular_file(file)) put(dir, name, readAll(file), pick);
}

// A planner with a few values that differ from its defaults, so the stored image holds more than
// default fields.
Bytes plannerImage() {
  zor::TZorPlannerController2 planner;
  planner.SetName("ZorPlannerController21");
  planner.SetMotorCableLength(175);
  planner.SetLBandCableLength(120);
  planner.SetWizardFileName("site.zpf");
  planner.SetAntennasDiscount(0.125);
  zor::TMemoryStream s;
  planner.SaveToStream(s);
  return s.Bytes();
}

// A quote with one priced and discounted entry and a company name, so the stored quotation has
// both header and entry data.
Bytes quoteImage() {
  zor::TLOMQuoteList quote;
  quote.ContactInfo().CompanyName = "Acme";
  zor::TLOMQuoteEntry entry;
  entry.SetPartNo("ZA12-KU");
  entry.SetDesc("Antenna");
  entry.SetCurrencyPrice(zor::ctUSDollar, 100);
  entry.SetDiscount(0.25);
  entry.SetQuantity(3);
  entry.SetGroup("Antenna");
  quote.AddCopy(entry);
  zor::TMemoryStream s;
  quote.SaveToStream(s, {});
  return s.Bytes();
}

// A list holding a contact and a nested list, so the image has a list stored inside a list.
Bytes listImage() {
  zor::TMoxPersistList list(true);
  auto contact = std::make_unique<zor::TContactInformation>();
  contact->CompanyName = "Acme";
  list.Add(std::move(contact));
  auto inner = std::make_unique<zor::TMoxPersistList>(true);
  inner->Add(std::make_unique<zor::TCompanyContact>());
  list.Add(std::move(inner));
  zor::TMemoryStream s;
  list.SaveToStream(s, {});
  return s.Bytes();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_seeds OUT ROOT\n";
    return 2;
  }
  zor::initCore();
  const fs::path out = argv[1];
  const fs::path root = argv[2];
  const fs::path data = root / "data";
  const fs::path fixtures = root / "tests" / "fixtures";

  // This pick equals the number of tables. In the field-list harness, pick % (count + 1) then
  // equals count, which selects the record with a column of every kind. For example, with 5
  // tables, byte 5 picks that record.
  const int fuzzRow = static_cast<int>(zor::fuzz::kTables.size());
  // Seed i gets pick byte i, so the harness loads table i's seed file with its own class.
  for (std::size_t i = 0; i < zor::fuzz::kTables.size(); ++i)
    copyIfThere(out / "field_list", root / zor::fuzz::kTables[i].seedFile, static_cast<int>(i));
  // A missing fixture directory makes the directory iterator throw, unlike the checked single
  // files.
  for (const auto& e : fs::directory_iterator(fixtures / "persist" / "field_list"))
    copyIfThere(out / "field_list", e.path(), fuzzRow);

  copyIfThere(out / "catalog", data / "M_lom.dat");
  // It is renamed so it does not overwrite the sample M_lom.dat in the same seed directory.
  copyIfThere(out / "catalog", fixtures / "cli" / "faulty" / "data" / "M_lom.dat", -1, "faulty_M_lom.dat");

  copyIfThere(out / "ini", fixtures / "persist" / "messy.ini");
  copyIfThere(out / "ini", data / "ZorOptions.dat");
  {
    // The sales contact as the program writes it, and a list with a nested list.
    const fs::path tmp = out / "ini_tmp.ini";
    zor::TSalesContact contact;
    contact.CompanyName = "Acme";
    contact.SaveToINIFile(tmp.string(), "SalesContact");
    zor::TCompanyContact entity;
    entity.City = "Cedar Falls";
    entity.SaveToINIFile(tmp.string(), "SalesEntity");
    zor::TMoxPersistList list(true);
    auto inner = std::make_unique<zor::TMoxPersistList>(true);
    inner->Add(std::make_unique<zor::TCompanyContact>());
    list.Add(std::move(inner));
    list.SaveToINIFile(tmp.string(), "P");
    put(out / "ini", "written.ini", readAll(tmp));
    fs::remove(tmp);
  }

  // Each .sds file is a plain seed for the cipher harness, and a seed with pick 1 for the
  // supplemental harness.
  for (const char* name : {"sup_1.sds", "sup_2.sds"}) {
    copyIfThere(out / "cipher", fixtures / "catalog" / name);
    copyIfThere(out / "supplemental", fixtures / "catalog" / name, 1);
  }
  // The .dat files get pick 0 instead.
  for (const char* name : {"sup_1.dat", "sup_2.dat"})
    copyIfThere(out / "supplemental", fixtures / "catalog" / name, 0);

  copyIfThere(out / "custom_discount", fixtures / "catalog" / "Acme.tvd");
  {
    // The text form of the sample custom discount, as `zor tvd unpack` writes it.
    zor::TCustomDiscount discount;
    discount.LoadFromFile((fixtures / "catalog" / "Acme.tvd").string());
    const std::string text = zor::CustomDiscountToText(discount);
    put(out / "custom_discount_text", "Acme.txt", Bytes(text.begin(), text.end()));
  }
  copyIfThere(out / "schedule", fixtures / "catalog" / "Sample_Price_List.dat");
  // The optional_ prefix keeps this copy apart from the fixture with the same name.
  copyIfThere(out / "schedule", data / "optional" / "Sample_Price_List.dat", -1, "optional_Sample_Price_List.dat");
  // Family i's files get pick byte i, and the fixture and optional copies share that pick.
  const auto& families = zor::SpecmasterTypes();
  for (std::size_t i = 0; i < families.size(); ++i) {
    const std::string file = families[i].Name + ".dat";
    copyIfThere(out / "spec_master", fixtures / "catalog" / "specmasters" / file, static_cast<int>(i));
    copyIfThere(out / "spec_master", data / "optional" / file, static_cast<int>(i), "optional_" + file);
  }
  put(out / "planner", "planner.zpf", plannerImage());
  put(out / "quotation", "quote.vqf", quoteImage());

  // Object records: loose values and bare records (the image after its 8-byte signature), and
  // whole stored lists.
  for (const auto& [name, image] : {std::pair{"list", listImage()}, std::pair{"quote", quoteImage()},
                                    std::pair{"planner", plannerImage()}}) {
    // The first 8 bytes, the signature, are dropped. The body is stored twice: with pick 0 as
    // loose values and with pick 1 as a bare record.
    const Bytes body(image.begin() + 8, image.end());
    put(out / "object_stream", std::string(name) + "_values", body, 0);
    put(out / "object_stream", std::string(name) + "_record", body, 1);
  }
  // Only the list is also stored whole, signature included, under pick 2.
  put(out / "object_stream", "list_signed", listImage(), 2);
  return 0;
}
