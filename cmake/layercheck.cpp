// The program of a link check (brannock_link_check in cmake/Brannock.cmake):
// never run; only its link, with every object of one library, counts.
int main()
{
    return 0;
}
