/*
 * Checks the generated base data in two stages. The first tests look at the in-memory result:
 * element names, array sizes, dependence on the seed, placement of zeros and refused sizes. The
 * last one writes the data to a record list and reads the element names and one labelled
 * coefficient back from their offsets.
 */
#include "tools/axfiles/sample_data.h"

#include <gtest/gtest.h>

#include "tools/record_reading.h"

namespace {

using axfiles::DataOptions;
using axfiles::ZeroVariant;

// Every test uses the same sample model, so results differ only through the options.
axfiles::SampleData make(const DataOptions& options) {
  return axfiles::make_sample_data(axfiles::sample_model(), options);
}

TEST(SampleData, SizesFollowTheOptionsAndTheSeedFixesTheValues) {
  DataOptions options;
  options.zones = 2;
  options.wares = 3;
  options.primaries = 4;
  options.seed = 7;
  const auto data = make(options);
  EXPECT_EQ(data.zones, (std::vector<std::string>{"zone1", "zone2"}));
  EXPECT_EQ(data.wares, (std::vector<std::string>{"ware1", "ware2", "ware3"}));
  EXPECT_EQ(data.primaries,
            (std::vector<std::string>{"labour", "capital", "primary3", "primary4"}));
  // INDUSTRY is the wares and the capital-goods producer.
  EXPECT_EQ(axfiles::set_elements(axfiles::sample_model(), data, 6),
            (std::vector<std::string>{"ware1", "ware2", "ware3", "newcapital"}));
  ASSERT_EQ(data.values.size(), 23u);
  // Coefficient numbers start at 1 and vector positions at 0, hence the - 1. C12 has 3 wares by 2
  // zones by 2 zones, 12 values.
  EXPECT_EQ(data.values[12 - 1].size(), 3u * 2 * 2);
  EXPECT_EQ(data.values[2 - 1].size(), 4u * 4 * 2);
  for (const auto& values : data.values) {
    // No zero variant is chosen here, so every value must be strictly above zero.
    for (float v : values) EXPECT_GT(v, 0.0f);
  }
  // Equal seeds must give exactly equal floats, with no tolerance.
  EXPECT_EQ(make(options).values, data.values);
  options.seed = 8;
  EXPECT_NE(make(options).values, data.values);
}

TEST(SampleData, ZeroVariantsPlaceTheirZeros) {
  struct Case {
    const char* name;
    ZeroVariant variant;
    std::vector<int> zeroed;  // coefficients whose first element is 0
  };
  const Case cases[] = {
      {"none", ZeroVariant::none, {}},
      {"zero pairs",
       ZeroVariant::zero_pairs,
       {2, 4, 5, 6, 7, 8, 9, 12, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23}},
      {"nonzero by zero", ZeroVariant::nonzero_by_zero, {18}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DataOptions options;
    options.variant = c.variant;
    const auto data = make(options);
    for (int k = 1; k <= 23; ++k) {
      const auto& values = data.values[k - 1];
      // The comparison works both ways: a listed coefficient must start with 0, and one that is
      // not listed must not. Under the last variant C18 alone may start with 0.
      const bool zeroed = std::find(c.zeroed.begin(), c.zeroed.end(), k) != c.zeroed.end();
      EXPECT_EQ(values[0] == 0.0f, zeroed) << "C" << k;
      // Zeros belong in the first element only, so the rest are checked from index 1 for listed
      // coefficients too.
      for (std::size_t e = 1; e < values.size(); ++e) EXPECT_GT(values[e], 0.0f) << "C" << k;
    }
  }
}

TEST(SampleData, RefusesSizesTheModelOrTheWriterCannotTake) {
  struct Case {
    const char* name;
    int zones, wares, primaries;
  };
  // Each row spoils one of the sizes 3, 4 and 3 and keeps the other two, so a missing exception
  // points to a single limit.
  const Case cases[] = {
      {"no zone", 0, 4, 3},
      {"fewer than no wares", 3, -1, 3},
      {"the two mobile factors must be primary factors", 3, 4, 1},
      {"more elements in a set than the writer takes", 10000, 4, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DataOptions options;
    options.zones = c.zones;
    options.wares = c.wares;
    options.primaries = c.primaries;
    EXPECT_THROW(make(options), std::invalid_argument);
  }
}

TEST(SampleData, BaseDataHoldsElementNamesAndLabelledCoefficients) {
  const auto& model = axfiles::sample_model();
  const auto data = make(DataOptions{});
  axfiles::RecordList list;
  axfiles::put_sample_data(list, model, data);
  const auto& r = list.records;
  // The three element-name arrays come first: header, descriptor, one chain record.
  const char* headers[] = {"ZONM", "WRNM", "PRNM"};
  // These point into data, which must stay alive and unchanged while the loop runs.
  const std::vector<std::string>* names[] = {&data.zones, &data.wares, &data.primaries};
  for (int s = 0; s < 3; ++s) {
    SCOPED_TRACE(headers[s]);
    EXPECT_EQ(axtest::as_string(r[3 * s]), headers[s]);
    // The index 3 * s + 2 holds because each name array is short enough for a single data record.
    const auto& chain = r[3 * s + 2];
    // This has to be an ASSERT, since the loop below reads that many 12-character names from the
    // record.
    ASSERT_EQ(axtest::int_at(chain, 12), static_cast<int>(names[s]->size()));
    for (std::size_t k = 0; k < names[s]->size(); ++k) {
      EXPECT_EQ(axtest::text_at(chain, 16 + 12 * k, 12), axfiles::padded((*names[s])[k], 12));
    }
  }
  // EXPATMKT over (WARE, ZONE, ZONE): two stored sets, its own name.
  std::size_t at = 0;
  while (at < r.size() && axtest::as_string(r[at]) != "EXMK") ++at;
  // The search stops at the end of the list when the header is absent; this check then ends the
  // test before the descriptor and labels are read.
  ASSERT_LT(at + 2, r.size());
  EXPECT_EQ(axtest::text_at(r[at + 1], 4, 6), "REFULL");
  // The default options give 4 wares and 3 zones; the four unused dimensions have size 1.
  const std::int32_t sizes[] = {4, 3, 3, 1, 1, 1, 1};
  for (int d = 0; d < 7; ++d) EXPECT_EQ(axtest::int_at(r[at + 1], 84 + 4 * d), sizes[d]);
  const auto& labels = r[at + 2];
  // ZONE labels two of the three dimensions but is stored once, so there are 2 sets against 3
  // dimensions.
  EXPECT_EQ(axtest::int_at(labels, 4), 2);
  EXPECT_EQ(axtest::int_at(labels, 12), 3);
  EXPECT_EQ(axtest::text_at(labels, 16, 12), "EXPATMKT    ");
  // The set names follow the order of the dimensions, 12 characters each, with ZONE repeated.
  EXPECT_EQ(axtest::text_at(labels, 32, 36), "WARE        ZONE        ZONE        ");
}

}  // namespace
