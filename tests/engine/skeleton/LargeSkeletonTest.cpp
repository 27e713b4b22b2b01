// Large and hostile skeleton files: a long chain of bones with a slot, a skin attachment and an
// animation per bone reads whole and right, and files whose per-bone and per-slot tables would
// grow with a product of their counts (many skins over many slots, many animations over many
// bones, many draw order keys over many slots) are refused by the reader's stated limit before
// the tables are made. How long reading takes as a file grows is measured by
// bench/SkeletonReadBench.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/base/Value.h"
#include "engine/skeleton/AtlasReader.h"
#include "engine/skeleton/SkeletonJsonReader.h"
#include "engine/ui/JsonReader.h"

namespace {

using engine::skeleton::SkeletonJsonReader;

// A chain of `bones` bones (each the child of the one before), a slot on each, one region
// attachment a slot in the default skin, and one animation turning every bone.
std::string chainedSkeleton(int bones) {
    std::string json = R"({"skeleton": {"width": 10, "height": 10}, "bones": [{"name": "b0"})";
    for (int i = 1; i < bones; ++i)
        json += ",{\"name\":\"b" + std::to_string(i) + "\",\"parent\":\"b" + std::to_string(i - 1) +
                "\",\"length\":1,\"rotation\":1}";
    json += "], \"slots\": [";
    for (int i = 0; i < bones; ++i)
        json += std::string(i ? "," : "") + "{\"name\":\"s" + std::to_string(i) + "\",\"bone\":\"b" +
                std::to_string(i) + "\",\"attachment\":\"plain\"}";
    json += "], \"skins\": {\"default\": {";
    for (int i = 0; i < bones; ++i)
        json += std::string(i ? "," : "") + "\"s" + std::to_string(i) +
                "\":{\"plain\":{\"width\":2,\"height\":2}}";
    json += "}}, \"animations\": {\"turn\": {\"bones\": {";
    for (int i = 0; i < bones; ++i)
        json += std::string(i ? "," : "") + "\"b" + std::to_string(i) +
                "\":{\"rotate\":[{\"time\":0,\"angle\":0},{\"time\":1,\"angle\":90}]}";
    return json + "}}}}";
}

// `slots` slots on one bone, and `copies` of `item` (a skin, an animation or a draw order key,
// with N standing for its number) under `section`.
std::string crossProduct(int slots, int copies, const std::string& section, const std::string& item) {
    std::string json = R"({"skeleton": {"width": 10, "height": 10}, "bones": [{"name": "root"}], "slots": [)";
    for (int i = 0; i < slots; ++i)
        json += std::string(i ? "," : "") + "{\"name\":\"s" + std::to_string(i) + "\",\"bone\":\"root\"}";
    json += "], ";
    std::string items;
    for (int i = 0; i < copies; ++i) {
        std::string one = item;
        for (std::size_t at; (at = one.find('N')) != std::string::npos;)
            one.replace(at, 1, std::to_string(i));
        items += (i ? "," : "") + one;
    }
    if (section == "drawOrder") return json + R"("animations": {"shuffle": {"drawOrder": [)" + items + "]}}}";
    return json + "\"" + section + "\": {" + items + "}}";
}

engine::RefPtr<engine::skeleton::SkeletonData> readText(const std::string& json, std::string& error) {
    engine::Value root;
    if (!engine::JsonReader::parse(json, root, error)) return nullptr;
    std::string atlasError;
    engine::RefPtr<engine::skeleton::Atlas> atlas = engine::skeleton::AtlasReader::read(
        "parts.png\nsize: 4,4\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\nplain\n  rotate: "
        "false\n"
        "  xy: 0, 0\n  size: 2, 2\n  orig: 2, 2\n  offset: 0, 0\n  index: -1\n",
        &atlasError);
    EXPECT_TRUE(atlas) << atlasError;
    return SkeletonJsonReader::read(root, atlas.get(), &error, nullptr);
}

TEST(LargeSkeletonTest, ALongChainOfBonesReadsWholeAndRight) {
    constexpr int kBones = 60000;
    std::string error;
    auto data = readText(chainedSkeleton(kBones), error);
    ASSERT_TRUE(data) << error;
    ASSERT_EQ(data->bones.size(), static_cast<std::size_t>(kBones));
    for (int i : {1, kBones / 2, kBones - 1}) {
        EXPECT_EQ(data->bones[i].parent, i - 1) << i;
        EXPECT_EQ(data->slots[i].bone, i) << i;
        EXPECT_EQ(data->findAttachment(data->defaultSkin, i, "plain") >= 0, true) << i;
    }
    ASSERT_EQ(data->animations.size(), 1u);
    EXPECT_EQ(data->animations[0].bones.size(), static_cast<std::size_t>(kBones));
    int highest = 0;
    for (const auto& timeline : data->animations[0].bones) highest = std::max(highest, timeline.bone);
    EXPECT_EQ(highest, kBones - 1);
    EXPECT_NE(data->attachments.front().region, nullptr) << "the region is found in the atlas";
}

TEST(LargeSkeletonTest, TablesThatGrowWithAProductOfCountsAreRefusedByTheLimit) {
    struct Case {
        const char* what;
        int slots, copies;
        const char* section;
        const char* item;
    };
    // 3,000 slots against 2,000 of each: 6,000,000 table entries or more, past the limit.
    const Case cases[] = {
        {"skins", 3000, 2000, "skins", R"("skinN": {})"},
        {"animations", 3000, 2000, "animations", R"("aN": {})"},
        {"draw order keys", 3000, 2000, "drawOrder",
         R"({"time": N, "offsets": [{"slot": "s0", "offset": 1}]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(readText(crossProduct(c.slots, c.copies, c.section, c.item), error));
        EXPECT_EQ(error, "too large: its " + std::string(c.what) + " need more than " +
                             std::to_string(SkeletonJsonReader::kMaxTableEntries) +
                             " entries of tables per bone and slot");
        // A tenth of the copies stays within it and reads.
        EXPECT_TRUE(readText(crossProduct(c.slots, c.copies / 10, c.section, c.item), error)) << error;
    }
}

}  // namespace
