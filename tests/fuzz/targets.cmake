# Each fuzz target and the program's sources it runs over. The libFuzzer build (DRAWMARK_FUZZ)
# and the corpus replay of the test build both take them from here.
set(DRAWMARK_FUZZ_TARGETS read_item_fuzz escp_interpreter_fuzz key_decoder_fuzz
  history_import_fuzz ticket_file_fuzz)

set(read_item_fuzz_SOURCES drawings/drawing_file.cpp drawings/drawing_count.cpp
  runtime/signal_deferral.cpp runtime/ending_signals.cpp)
set(escp_interpreter_fuzz_SOURCES printout/escp_interpreter.cpp)
set(key_decoder_fuzz_SOURCES runtime/terminal/key_decoder.cpp runtime/code_page_437.cpp)
set(ticket_file_fuzz_SOURCES tickets/ticket_file.cpp history/line_faults.cpp
  game/game_format.cpp)
set(history_import_fuzz_SOURCES
  history/history_import.cpp history/history_export.cpp history/csv_reader.cpp
  history/history_columns.cpp history/history_dates.cpp history/history_text.cpp
  history/line_faults.cpp
  drawings/drawing_check.cpp drawings/drawing_file.cpp drawings/drawing_count.cpp
  runtime/posix_file_system.cpp runtime/os_error_table.cpp runtime/code_page_437.cpp
  runtime/clock.cpp runtime/signal_deferral.cpp runtime/ending_signals.cpp)
