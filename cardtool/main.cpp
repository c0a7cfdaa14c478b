// bingo-card: the cards the bingo program deals, and a check of objective
// lists for their authors.

#include <ostream>
#include <string>
#include <vector>

#include "cardtool/tool/run_tool.h"
#include "os/program_arguments.h"
#include "os/standard_text.h"
#include "os/terminal.h"

int main(int argc, char** argv)
{
    // The same bytes on every system: JSON, text with line feeds, and PNG;
    // a Windows console shows the text's characters (os/standard_text.h).
    standard_streams_binary();
    StandardTextBuffer output_buffer(StandardStream::output);
    StandardTextBuffer error_buffer(StandardStream::error);
    std::ostream output(&output_buffer);
    std::ostream error(&error_buffer);
    error.setf(std::ios::unitbuf);  // unbuffered, as std::cerr is
    const int status = run_tool(program_arguments(argc, argv), output, error, standard_output_is_terminal());
    output.flush();
    error.flush();
    return status;
}
