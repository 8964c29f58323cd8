// Entry point of the programs that link one whole library with only the
// libraries it names (see moxtn_check_libraries); they are built, never run.
int main() { return 0; }
