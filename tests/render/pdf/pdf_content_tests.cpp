/*
 * Tests PdfContent::AppendNumber, which rounds to the hundredth, drops trailing zeros and a bare
 * decimal point, and follows each number with a space. Negative zero and negatives that round to
 * zero are written as "0", and large values are written in full without an exponent.
 */
#include "render/pdf/pdf_content.h"

#include <gtest/gtest.h>

#include <limits>

TEST(PdfContentTest, NumbersAreWrittenToTheHundredthWithoutTrailingZeros) {
    struct Case {
        double value;
        const char* written;
    };
    for (const Case& test : {
             Case{0.0, "0"},
             Case{-0.0, "0"},
             Case{-0.004, "0"},
             Case{-0.005, "-0.01"},
             Case{0.005, "0.01"},
             Case{1.0, "1"},
             Case{1.5, "1.5"},
             Case{1.05, "1.05"},
             Case{1.999, "2"},
             Case{-12.3456, "-12.35"},
             Case{0.07, "0.07"},
             Case{123456.78, "123456.78"},
             Case{-100.0, "-100"},
             Case{9.99e12, "9990000000000"},
             Case{2.5e15, "2500000000000000"},
         }) {
        // A new PdfContent for each case, so Bytes holds only this one number.
        PdfContent content;
        content.AppendNumber(test.value);
        EXPECT_EQ(content.Bytes(), QByteArray(test.written) + ' ') << test.value;
    }
}
