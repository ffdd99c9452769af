/* The floor for starting a program: a C program that does nothing, linked as usual. */
int main(void) { return 0; }
