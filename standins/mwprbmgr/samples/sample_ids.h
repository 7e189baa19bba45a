// The ids of the sample problems, for their descriptions and for the tests.
#pragma once

// Critical. One detail for each line of kSampleConfig that begins with "BROKEN ". Its first cause has an automatic
// solution, which makes such lines begin with "MENDED ", and a piece of advice in two lines. Its second cause has a
// manual solution, which removes them. A third cause, with advice, is shown only for a single detail.
#define SAMPLE_BROKEN_LINES 9001

// Potential, with a title and no details; one problem for each wanted file that is missing. The automatic solution
// creates the file and asks for a restart.
#define SAMPLE_MISSING_FILE 9002

// A tip. Only Manual Fix can run its solution, which deletes kSampleJunk.
#define SAMPLE_JUNK_FILE 9003

// Critical. Its automatic solution always fails.
#define SAMPLE_STUBBORN 9004

// Potential. It has nothing but advice.
#define SAMPLE_ADVICE_ONLY 9005

#define IDS_SAMPLE_STATUS 1
