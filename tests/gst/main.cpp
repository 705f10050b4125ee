#include <gst/gst.h>
#include <gtest/gtest.h>

// The media layer tests run real pipelines on GStreamer's test sources.
int main(int argc, char** argv) {
    gst_init(&argc, &argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
